-- 20000 x countdown 40: about the same 800000 calls, never more than 41 deep.
local hits = 0
local function countdown(n)
  if n == 0 then hits = hits + 1 return end
  return countdown(n - 1)
end
for _ = 1, 20000 do countdown(40) end
print(hits)
