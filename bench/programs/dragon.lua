-- The dragon curve of level 12, 4096 segments of 3 steps from (20, 50) heading 0, drawn 10 times
-- over itself.
package.path = (arg[0]:match("(.*/)") or "./") .. "?.lua;" .. package.path
local t = require("turtle")

local ldragon, rdragon
function ldragon(level)
  if level == 0 then t.forward(3) return end
  ldragon(level - 1)
  t.left(90)
  return rdragon(level - 1)
end
function rdragon(level)
  if level == 0 then t.forward(3) return end
  ldragon(level - 1)
  t.right(90)
  return rdragon(level - 1)
end

local function dragon()
  t.x, t.y, t.heading = 20.0, 50.0, 0.0
  ldragon(12)
end

for _ = 1, 10 do dragon() end
print(t.round(t.x) .. " " .. t.round(t.y))
