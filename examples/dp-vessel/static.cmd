# The static run of the DP barge: read the system, let its DP system take part in the search
# (MOD_ACT_DP), find the equilibrium in the mean current and wind, print the static condition
# (and write the result file psc-DP-HOLD.lis), write the initial-condition file
# ini-DP-HOLD.qel, end.
READ_SYS
MOD_ACT_DP BARGE1 1
CALC_EQ 100 0.001 0.001 1 20000 1
PRINT_RES 1
WRITE_INI
STA_EXIT
