#!/usr/bin/env bash
# SQL text lives in db/, in stores (*store.cpp/h) and engines (*engine.cpp/h), and in tests and benchmarks: a
# statement in a string literal of any other source file fails the check. Files still being cleaned are listed in
# scripts/sql-allowlist.txt; one listed that holds no statement any more fails too, so the list only shrinks.
set -euo pipefail
cd "$(dirname "$0")/.."
allow=scripts/sql-allowlist.txt
mapfile -t sources < <(git ls-files -co --exclude-standard -- '*.cpp' '*.h' |
    grep -vE '^(db|tests|bench|build[^/]*)/|(store|engine)\.(cpp|h)$' || true)
perl -e '
use strict; use warnings;
my ($allowFile, @files) = @ARGV;
my %allowed;
if (open my $a, "<", $allowFile) {
    while (<$a>) { s/#.*//; s/^\s+|\s+$//g; $allowed{$_} = 1 if length; }
}
# A literal that begins a statement: "select ...", "insert into", "update t set", "pragma x", "attach ..." ...
my $statement = qr/^\s*\(?\s*(?:select\s|with\s+(?:recursive\s+)?\w+\s*(?:\(|as\b)|insert\s+(?:or\s+\w+\s+)?into\b|replace\s+into\b|update\s+\S+\s+set\b|delete\s+from\b|create\s+(?:temp(?:orary)?\s+|unique\s+)?(?:table|index|view|trigger)\b|drop\s+(?:table|index|view|trigger)\b|alter\s+table\b|pragma\s+\w|attach\s|detach\s|vacuum\b|begin\s+(?:immediate|exclusive|deferred|transaction)\b)/i;
my ($bad, %holds) = (0);
for my $f (@files) {
    open my $h, "<", $f or next;
    my $n = 0;
    while (my $line = <$h>) {
        $n++;
        next if $line =~ m{^\s*//};
        while ($line =~ /"((?:[^"\\]|\\.)*)"/g) {
            my $lit = $1;
            next unless $lit =~ $statement;
            $holds{$f} = 1;
            next if $allowed{$f};
            print "$f:$n: SQL outside db/, a store or an engine: \"$lit\"\n";
            $bad = 1;
        }
    }
}
for my $f (sort keys %allowed) {
    next if $holds{$f};
    print "$allowFile: $f holds no SQL any more: take it off the list\n";
    $bad = 1;
}
exit $bad;
' "$allow" "${sources[@]}"
