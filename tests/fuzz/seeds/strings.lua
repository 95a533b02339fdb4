local s = string.rep('ab', 64) .. 'é€𝄞'
local t = {}
for w in s:gmatch('%a+') do t[#t + 1] = w:upper() end
local r = table.concat(t, ','):gsub('(A)(B)', '%2%1')
print(#r, utf8.len(s), utf8.codepoint(s, -4), s:find('b', 3, true), string.format('%5.2f %q %x', 1.5, s:sub(1, 8), 255))
for p, c in utf8.codes('héllo') do print(p, c) end
print(utf8.char(72, 228, 8364), utf8.offset(s, -1), ('x'):rep(3, '-'), s:byte(1, 4))
table.sort(t, function(a, b) return a > b end)
print(select('#', table.unpack(t)), table.move({1, 2, 3}, 1, 3, 2)[3])
return { init = function() print(s:reverse():lower()) end, loop = function() print(s:match('(%a)(%a)$')) end }
