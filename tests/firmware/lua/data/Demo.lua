-- A small app: counts its loop calls and prints what the host calls.
local calls = 0
local function init(value)
  print("init", value)
end
local function loop(value)
  calls = calls + 1
  if calls <= 2 then print("loop", calls) end
end
local function destroy()
  print("destroy", calls)
end
return { name = "Demo", author = "Korvan", version = "1.2", init = init, loop = loop,
         destroy = destroy }
