// A hostile app of the collector, shared by the Lua tests and the window tests of both
// programs.
#pragma once

// An app whose garbage the collector takes long to sort out: a chain of 32,000 keys of a table
// with weak keys, each entry's value the key of the entry before it, made 2,000 a loop call.
// Each pass of Lua's ephemeron convergence then marks about one more entry: the passes over the
// table grow with the square of the chain. At 32,000 keys it drops the chain once the global
// `chainDrop` is set.
inline const char* const kLuaChainApp =
    "local chain = setmetatable({}, {__mode = 'k'})\n"
    "local n = 0\n"
    "return { loop = function()\n"
    "  if n < 32000 then\n"
    "    for i = 1, 2000 do local k = {} chain[k] = chainHead chainHead = k end\n"
    "    n = n + 2000\n"
    "    if n == 32000 then print('chain made', collectgarbage('count') > 2048) end\n"
    "  elseif chainDrop and chain then chain, chainHead = nil, nil print('chain dropped')\n"
    "  elseif not chain and collectgarbage('count') < 1024 then print('chain collected') chainDrop = false end\n"
    "end }\n";
