-- Fails on its second loop call.
local calls = 0
return {
  name = "Faulty", version = "1",
  loop = function()
    calls = calls + 1
    if calls == 2 then error("boom") end
    print("faulty alive", calls)
  end,
}
