# A run of the sweep, static part: read the system, find its equilibrium (the sea has no mean
# force on the barge), write the initial-condition file ini-BARGE-SEA.qel, end.
READ_SYS
CALC_EQ 100 0.1 0.1 1 10000 1
WRITE_INI
STA_EXIT
