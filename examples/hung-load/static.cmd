# The load hung from the barge: read the system, find its equilibrium (a time increment of
# 0.02 s, below the 0.089 s that the wire's axial mode allows), print the static condition and
# write the result file psc-HANG-CALM.lis; then move the load 0.5 m aside along the circle of
# the stretched wire (x 0.5 m, z -0.032520 - sqrt(20.019620^2 - 0.5^2) = -20.045895 m) and write
# that as the initial condition ini-HANG-CALM.qel, from which fentar lets it swing.
READ_SYS
CALC_EQ 10 0.001 0.01 0.02 100000 1
PRINT_RES 1
MOD_INI_POS LOAD 1 0.5
MOD_INI_POS LOAD 3 -20.045895
WRITE_INI
STA_EXIT
