-- A circle drawn as 3600 steps of 1 with turns of 1 degree (ten times round) from home, 50 times
-- over itself; the position is taken after the first quarter and at the end.
package.path = (arg[0]:match("(.*/)") or "./") .. "?.lua;" .. package.path
local t = require("turtle")

local quarter
local function ring()
  t.x, t.y, t.heading = 0.0, 0.0, 0.0
  for _ = 1, 90 do t.forward(1) t.right(1) end
  quarter = t.round(t.x) .. " " .. t.round(t.y)
  for _ = 1, 3510 do t.forward(1) t.right(1) end
end

for _ = 1, 50 do ring() end
print(quarter .. " " .. t.round(t.x) .. " " .. t.round(t.y))
