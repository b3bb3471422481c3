# The body as korvel wrote it, unedited: read the system, find the static equilibrium (at most
# 100 iterations), print the static condition in global axes (result file psc-BOX-CALM.lis), end.
READ_SYS
CALC_EQ 100 0.01 0.01 1 10000 1
PRINT_RES 1
STA_EXIT
