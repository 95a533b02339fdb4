-- table.sort calling a C comparator and a Lua one over 6,000 elements.
local t
return {
  init = function()
    t = {string.byte(string.rep('\3\1\2', 2000), 1, -1)}
    table.sort(t, rawequal)
  end,
  loop = function() table.sort(t, function(a, b) return a > b end) print(t[1]) end,
}
