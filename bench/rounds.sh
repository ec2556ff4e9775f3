# Sourced by the benchmarks' run scripts: the clock and the summary of a side's rounds.

# Numbers with a decimal point, whatever the user's locale.
export LC_ALL=C

# The shell's own clock in seconds, read without starting a process.
now() { echo "$EPOCHREALTIME"; }
# Seconds since a time `now` printed.
since() { awk -v s="$1" -v e="$(now)" 'BEGIN { print e - s }'; }
# Prints the median, the least and the greatest of the given numbers.
spread() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)], v[1], v[NR] }'; }
median() { spread "$@" | cut -d' ' -f1; }
