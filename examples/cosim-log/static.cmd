# The start of the decay: read the system, lower the barge 1 m below its floating position
# (heave -1.0), write the initial-condition file ini-BARGE-DECAY.qel, end.
READ_SYS
MOD_INI_POS BARGE1 3 -1.0
WRITE_INI
STA_EXIT
