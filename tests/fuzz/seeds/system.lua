local frames = 0
local function paint(w, h)
  lcd.setColor(lcd.RGB(255, 0, 0))
  lcd.drawFilledRectangle(1, 1, w // 2, h // 2)
  lcd.drawText(2, 2, 'hello', FONT_S)
  lcd.drawLine(0, 0, w, h)
  lcd.drawCircle(w // 2, h // 2, 10)
  frames = frames + 1
end
local function init()
  system.registerTelemetry(1, 'Fuzz', 2, paint)
  system.registerForm(1, MENU_APPS, 'Fuzz', function() form.addRow(1) form.addLabel({label = 'x'}) end)
  print(system.getVersion(), system.getTime(), system.getCPU(), system.getLanguage())
  system.pSave('k', 5)
  print(system.pLoad('k'), system.getInputs('P1', 'P2'))
end
local function loop()
  print(json.encode({a = 1, b = {1, 2, 3}, c = 'x'}), json.decode('{"x":[1,2,{"y":null}]}').x[2])
end
return { init = init, loop = loop, destroy = function() print('bye', frames) end, name = 'Sys', version = '1' }
