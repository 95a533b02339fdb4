-- A finalizer that runs while the state closes opens files until none opens.
keep = {}
holder = setmetatable({}, {__gc = function()
  for i = 1, 100000 do
    local f = io.open('held' .. i .. '.txt', 'w')
    if not f then break end
    keep[i] = f
  end
end})
return { init = function() end }
