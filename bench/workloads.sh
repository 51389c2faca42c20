# The evaluation workloads that instructions.sh counts and paired.py times, sourced by both: for
# each NAME, NAME_logo and NAME_lua are a Logo and a Lua text with REPS where the repetitions go,
# and NAME_calls the calls one repetition makes. Needs bench_dir set to this folder.
# workload_text NAME logo|lua REPS prints the text with REPS filled in.
countdown_logo='to countdown :n
if :n = 0 [stop]
countdown :n - 1
end
repeat REPS [countdown 5000]'
countdown_lua='local function countdown(n) if n == 0 then return end return countdown(n - 1) end
for _ = 1, REPS do countdown(5000) end'
countdown_calls=5001

countdown40_logo='to countdown :n
if :n = 0 [stop]
countdown :n - 1
end
repeat REPS [repeat 100 [countdown 40]]'
countdown40_lua='local function countdown(n) if n == 0 then return end return countdown(n - 1) end
for _ = 1, REPS do for _ = 1, 100 do countdown(40) end end'
countdown40_calls=4100

fib_logo='to fib :n
if :n < 2 [op :n]
op (fib :n - 1) + (fib :n - 2)
end
repeat REPS [make "r fib 15]'
fib_lua='local function fib(n) if n < 2 then return n end return fib(n - 1) + fib(n - 2) end
local r for _ = 1, REPS do r = fib(15) end'
fib_calls=1973

# lists: one cycle of the lists benchmark per repetition (its procedures, then REPS cycles).
lists_logo="$(sed '/^repeat/,$d' "$bench_dir/programs/lists.lgo")
repeat REPS [make \"r cycle [] [] 0]"
lists_lua="$(sed '/^local r$/,$d' "$bench_dir/programs/lists.lua")
local r for _ = 1, REPS do r = cycle() end"
lists_calls=1

workload_text() {
  local text="${1}_${2}"
  printf '%s\n' "${!text//REPS/$3}"
}
