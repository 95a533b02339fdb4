local mt = {__index = function(t, k) return k * 2 end, __call = function(self, x) return x + 1 end,
            __tostring = function() return 'obj' end, __concat = function(a, b) return 'cat' end,
            __eq = function() return true end, __lt = function() return false end, __len = function() return 7 end}
local o = setmetatable({}, mt)
print(o[21], o(1), tostring(o), o .. 'x', #o, rawlen(o), rawequal(o, o), next({a = 1}))
local co = coroutine.wrap(function(a) local b = coroutine.yield(a + 1) return b * 2 end)
print(co(1), co(5), coroutine.isyieldable(), coroutine.running())
print(pcall(error, {code = 1}), xpcall(function() error('x') end, debug.traceback))
print(load('return 1 + ...')(2), math.floor(3.7), math.maxinteger, 7 // 2, 7 % -3, 1 << 31, ~0)
collectgarbage('step', 10)
print(collectgarbage('count') > 0, collectgarbage('isrunning'), string.pack and #string.pack('i4', 7))
return { loop = function() local w = setmetatable({}, {__mode = 'k'}) w[{}] = 1 collectgarbage() end }
