-- One app's locale would be every app's and the firmware's.
return { init = function()
  print(pcall(os.setlocale, 'de_DE.UTF-8'))
  print(pcall(os.setlocale, 'C.UTF-8'))
  print(pcall(os.setlocale, 'de_DE.UTF-8', 'numeric'))
  print(tostring(1.5), json.encode({1.5, 2.25}))
end }
