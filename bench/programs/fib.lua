-- Naive recursive Fibonacci of 20, 20 times.
local function fib(n)
  if n < 2 then return n end
  return fib(n - 1) + fib(n - 2)
end
local r
for _ = 1, 20 do r = fib(20) end
print(r)
