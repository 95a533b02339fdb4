-- Never returns from loop.
local function loop()
  local n = 0
  while true do n = n + 1 end
end
return { name = "Runaway", version = "0.1", loop = loop }
