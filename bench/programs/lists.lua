-- Building, reversing and summing a 200-element list, 800 times. Lists are cons cells
-- {first, rest}; the helpers update the state that cycle sets up, as the Logo procedures
-- update their caller's inputs.
local acc, out, s

local function grow(n)
  if n == 0 then return end
  acc = { n, acc }
  return grow(n - 1)
end

local function flip(l)
  if l == nil then return end
  out = { l[1], out }
  return flip(l[2])
end

local function tally(l)
  if l == nil then return end
  s = s + l[1]
  return tally(l[2])
end

local function cycle()
  acc, out, s = nil, nil, 0
  grow(200)
  flip(acc)
  tally(out)
  return s .. " " .. out[1]
end

local r
for _ = 1, 800 do r = cycle() end
print(r)
