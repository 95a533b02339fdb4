-- A C function called by the string library for every one of 700,000 characters.
local s = string.rep('a', 700000)
return {
  init = function() s = string.gsub(s, '.', string.upper) end,
  loop = function() local n = 0 s, n = string.gsub(s, '.', string.lower) print(n) end,
}
