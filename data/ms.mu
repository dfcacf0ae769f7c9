! The method libraries: a file in MsLib, a tab, and what it holds.
P5.txt	Plain Doubles
P6.txt	Plain Minor
P7.txt	Plain Triples
P8.txt	Plain Major
P9.txt	Plain Caters
P10.txt	Plain Royal
P11.txt	Plain Cinques
P12.txt	Plain Maximus
S6.txt	Surprise Minor
S8.txt	Surprise Major
S10.txt	Surprise Royal
S12.txt	Surprise Maximus
T6.txt	Treble Bob Minor
T8.txt	Treble Bob Major
T10.txt	Treble Bob Royal
T12.txt	Treble Bob Maximus
D6.txt	Delight Minor
D8.txt	Delight Major
D10.txt	Delight Royal
D12.txt	Delight Maximus
O5.txt	Stedman Doubles
O7.txt	Stedman Triples
O9.txt	Stedman Caters
O11.txt	Stedman Cinques
Zzz
