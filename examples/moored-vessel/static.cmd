# The static run of the moored vessel: read the system, find its equilibrium in the mean wind,
# current and wave drift, find the natural periods and mode shapes of all six freedoms about it
# (result file eig-VESSEL-OPER.lis; secant excursions 1 m, 0.1 m in heave, 1 degree), print the
# static condition in global axes (result file psc-VESSEL-OPER.lis), write the initial-condition
# file ini-VESSEL-OPER.qel, end.
READ_SYS
CALC_EQ 200 0.01 0.01 1 20000 1
CALC_EIG
VESSEL 1 1 1 1 1 1 1 1 0.1 1 1 1
PRINT_RES 1
WRITE_INI
STA_EXIT
