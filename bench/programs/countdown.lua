-- 40 x countdown 20000: a function that calls itself as its last statement (a proper tail call).
local hits = 0
local function countdown(n)
  if n == 0 then hits = hits + 1 return end
  return countdown(n - 1)
end
for _ = 1, 40 do countdown(20000) end
print(hits)
