-- The table library on a table whose length is the largest integer.
local t = setmetatable({}, {__len = function() return math.maxinteger end})
return { init = function()
  print(pcall(table.insert, t, 1))
  print(pcall(table.insert, t, 1, 2))
  print(pcall(table.remove, t))
  print(pcall(table.unpack, t))
  print(pcall(table.concat, t))
  print(pcall(table.move, t, 1, math.maxinteger, 2))
end }
