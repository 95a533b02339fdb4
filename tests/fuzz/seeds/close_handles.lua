-- Finalizers that run while the state closes take sockets, folder iterators and renderers,
-- and one that runs in a step takes them too.
local socket = require('socket')
keep = {}
local function take()
  for i = 1, 200 do
    keep[#keep + 1] = socket.udp4()
    local t = socket.tcp()
    if t then t:bind('127.0.0.1', 0) keep[#keep + 1] = t end
    keep[#keep + 1] = dir('.')
    local r = lcd.renderer() r:addPoint(1, 2) r:addPoint(20, 30)
    keep[#keep + 1] = r
  end
end
holder = setmetatable({}, {__gc = take})
return {
  init = function() setmetatable({}, {__gc = take}) end,
  loop = function() collectgarbage() end,
}
