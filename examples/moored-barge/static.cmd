# The static run of the moored barge: read the system, find its equilibrium, print the static
# condition in global axes (and write the result file psc-BARGE-CALM.lis), write the
# initial-condition file ini-BARGE-CALM.qel, end.
READ_SYS
CALC_EQ 100 0.1 0.1 1 10000 1
PRINT_RES 1
WRITE_INI
STA_EXIT
