-- A replacement table whose __index is a C function, and metamethods reached from C.
local s = string.rep('b', 700000)
local t = setmetatable({}, {__index = rawequal})
local u = setmetatable({}, {__index = string.len, __eq = rawequal})
return {
  init = function() print(#string.gsub(s, '.', t)) end,
  loop = function() print(#string.gsub(s, '(.)', u)) end,
}
