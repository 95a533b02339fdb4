io.mkdir('Data')
local f = io.open('Data/a.txt', 'w')
io.write(f, 'line one\n', 2, ' ', 3.5, '\nline two')
io.close(f)
f = io.open('Data/a.txt', 'r')
print(io.readline(f), io.read(f, 4), io.seek(f, 'set', 0), io.seek(f, 3))
io.close(f)
print(io.readall('Data/a.txt'), io.rename('Data/a.txt', 'Data/b.txt'), io.remove('Data/b.txt'))
for name in dir('/') do print(name) end
print(os.time(), os.clock() >= 0, os.date('%Y'), os.remove('nothing'))
return { init = function() print(pcall(require, 'nothing')) end }
