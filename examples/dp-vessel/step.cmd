# The set-point change of the DP barge: the same equilibrium as static.cmd, then the barge put
# 5 m astern of its set-point (MOD_INI_POS, surge -5 m) with its thrusters and the PID's integral
# left at the static demand, so that the dynamic run starts 5 m from the set-point as after a
# step of the set-point 5 m ahead; the initial-condition file ini-DP-STEP.qel, end.
READ_SYS
MOD_ACT_DP BARGE1 1
CALC_EQ 100 0.001 0.001 1 20000 1
MOD_INI_POS BARGE1 1 -5.0
WRITE_INI
STA_EXIT
