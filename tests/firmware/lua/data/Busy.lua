-- Runs a bounded amount of work per loop call (about 12,000 VM instructions), then prints.
local rounds = 0
local function loop()
  local n = 0
  for i = 1, 6000 do n = n + i end
  rounds = rounds + 1
  print("busy done", rounds)
end
return { name = "Busy", version = "1", loop = loop }
