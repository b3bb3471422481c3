%
% MATLAB ".m" file written by HULVET
% 18-DEC-2026 09:30
% System identifier            : BARGE   
% Initial condition identifier : RUN1    
%
format compact
nsamp      =               6 ;
samp       =   0.1000000     ;
start_time =    0.000000     ;
end_time   =   0.5000000     ;
Time = linspace(start_time , end_time , nsamp);
% ------------------------------
 array='Series number at file :     1'
% Body number           :     1
% Response number       :    29
% Channel number        :     3
% Identifier            :     3
% Channel name          : ZGtranslationTotalmotion            
% Number of samples     :        6
% Time step             :   0.1000000    
% Start time            :    0.000000    
% End time              :   0.5000000    
%
 B01r29c003 = [ ...
   1.5000000      -2.2500000       0.0000000       1000.0000      0.10000000E-02 ...
   7.0000000     ];
clear array
% Number of series :    1
