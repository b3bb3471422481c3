# The body as korvel wrote it, unedited: read the system, find the static equilibrium (typical
# natural period 100 s, at most 10000 steps), print the static condition in global axes (result
# file psc-BOX-CALM.lis), end.
READ_SYS
CALC_EQ 100 0.01 0.01 1 10000 1
PRINT_RES 1
STA_EXIT
