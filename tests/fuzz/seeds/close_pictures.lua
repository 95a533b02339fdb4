-- A finalizer that runs while the state closes fills a table with the largest pictures.
keep = {}
holder = setmetatable({}, {__gc = function()
  for i = 1, 16 do
    local ok, p = pcall(lcd.createImage, 720, 720)  -- the second generation's largest
    keep[i] = ok and p or lcd.createImage(480, 360)
  end
end})
return { init = function() print(lcd.createImage(8, 8) ~= nil) end }
