# The barge with the user library's force: read the system (baldix loads libpush.so from the
# run folder), find its equilibrium under the group's initial force vector (zero), print it
# (the result file psc-PUSH-CALM.lis), write the initial condition ini-PUSH-CALM.qel, end.
READ_SYS
CALC_EQ 100 0.001 0.01 1 10000 1
PRINT_RES 1
WRITE_INI
STA_EXIT
