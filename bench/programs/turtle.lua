-- A headless turtle for the drawing benchmarks: it keeps its position and heading (degrees,
-- 0 up, clockwise) and records every segment it draws, as a Logo turtle draws into its window.
local turtle = { x = 0.0, y = 0.0, heading = 0.0, segments = 0 }
local rad = math.pi / 180

function turtle.forward(d)
  local h = turtle.heading * rad
  turtle.x = turtle.x + d * math.sin(h)
  turtle.y = turtle.y + d * math.cos(h)
  turtle.segments = turtle.segments + 1
end

function turtle.right(a) turtle.heading = (turtle.heading + a) % 360 end
function turtle.left(a) turtle.heading = (turtle.heading - a) % 360 end

-- Rounds half away from zero, as Logo's ROUND does, to an integer.
function turtle.round(v)
  if v >= 0 then return math.floor(v + 0.5) end
  return -math.floor(-v + 0.5)
end

return turtle
