-- The macro-program library as installed. The program builds macros.db from
-- this text when the file is missing (and the build does the same for the
-- installed tree). "SmallPicture" is left NULL here: building the file draws
-- each macro-program's picture from the figure of its help page
-- (Help/ovra/o<number>.svg). Groups 1 to 6 and macro-programs 9000 to 9999
-- are the standard library, which users cannot change. Group 0 stands for
-- all macro-programs. "Procedure" marks groups whose macro-programs serve as
-- machining patterns of procedures (1) or only as macro calls (0); group 1
-- holds the position patterns, which a drilling cycle's procedure may be
-- followed by.

INSERT INTO "Groups" ("Name", "ID", "Procedure") VALUES
  ('All Macro-Programs', 0, 1),
  ('Hole Patterns', 1, 1),
  ('Drilling Cycles', 2, 1),
  ('Face Milling', 3, 1),
  ('Pockets', 4, 1),
  ('Contours and Slots', 5, 1),
  ('Machine Utilities', 6, 0);

-- A description lists the parameters in their order, one line each: the
-- parameter's letter, " - " and what the value means (the procedure dialog
-- shows the letter and, from the fifth character on, the help). A drilling
-- cycle's line names the word the control gets. "ProcedureID" names the
-- procedure that uses the macro-program as its pattern, -1 for none: one
-- standard macro-program per procedure, 9100 + its number.
INSERT INTO "Macros" ("GroupNo", "Number", "Name", "Description", "SmallPicture", "ProcedureID") VALUES
  (3, 9100, 'Face milling, one way',
'X - Reference corner X
Y - Reference corner Y
L - Length of the face along the passes
W - Width of the face across the passes
A - Pass direction in degrees
O - Overrun beyond each end, 0 or more
D - Tool diameter
S - Stepover in percent of the tool diameter (over 100: 100)
C - Clearance Z (optional), above Z; without it the tool comes down to Z + H
Z - Machining Z
H - Lift above Z, above 0: where the tool comes down to without C
F - Cutting feed', NULL, 0),
  (3, 9101, 'Face milling, back and forth',
'X - Reference corner X
Y - Reference corner Y
L - Length of the face along the passes
W - Width of the face across the passes
A - Pass direction in degrees
O - Overrun beyond each end, 0 or more
D - Tool diameter
S - Stepover in percent of the tool diameter (over 100: 100)
C - Clearance Z, above Z
Z - Machining Z
F - Cutting feed', NULL, 1),
  (3, 9102, 'Face milling of a circle',
'X - Centre X
Y - Centre Y
R - Radius of the face
O - Overrun beyond the circle, 0 or more
D - Tool diameter
S - Stepover in percent of the tool diameter (over 100: 100)
C - Clearance Z, above Z
Z - Machining Z
F - Cutting feed', NULL, 2),
  (4, 9103, 'Circular pocket',
'X - Centre X
Y - Centre Y
R - Pocket radius; negative cuts counter-clockwise
C - Clearance Z (optional), above T
T - Top Z
B - Bottom Z
Q - Depth per pass (empty: in one pass)
D - Tool diameter
S - Stepover in percent of the tool diameter
A - Allowance left on the wall (optional), 0 or more
K - Finishing stock (optional), 0 or more
F - Cutting feed
P - Plunge feed (empty: cutting feed)
G - Finishing feed (empty: cutting feed)', NULL, 3),
  (4, 9104, 'Rectangular pocket',
'X - Centre X
Y - Centre Y
U - Length along X
V - Width along Y
C - Clearance Z (optional), above T
T - Top Z
B - Bottom Z
Q - Depth per pass (empty: in one pass)
D - Tool diameter
S - Stepover in percent of the tool diameter (empty: 50)
A - Finishing allowance (optional), 0 to half the shorter side
F - Cutting feed
P - Plunge feed (empty: cutting feed)
G - Finishing feed (empty: cutting feed)', NULL, 4),
  (5, 9105, 'Bore',
'X - Centre X
Y - Centre Y
R - Radius; negative cuts counter-clockwise
C - Clearance Z (optional), above T
T - Top Z
Z - Machining Z
D - Tool diameter
F - Cutting feed
P - Plunge feed (empty: cutting feed)', NULL, 5),
  (5, 9106, 'Boss',
'X - Centre X
Y - Centre Y
R - Radius; negative cuts counter-clockwise
I - Lead-in length (empty: half the tool)
O - Lead-out length (empty: as the lead-in)
C - Clearance Z, above Z
Z - Machining Z
D - Tool diameter
F - Cutting feed', NULL, 6),
  (5, 9107, 'Slot outline',
'X - First end centre X
Y - First end centre Y
U - Second end centre X
V - Second end centre Y
W - Half width; negative cuts counter-clockwise
I - Lead-in length (empty: half the tool)
O - Lead-out length (empty: as the lead-in)
C - Clearance Z, above Z
Z - Machining Z
D - Tool diameter
F - Cutting feed', NULL, 7),
  (4, 9108, 'Closed slot pocket',
'X - First end centre X
Y - First end centre Y
L - Length to the second end centre, above 0
W - Slot width; negative cuts counter-clockwise
A - Slot angle in degrees (empty: 0)
C - Clearance Z (optional), above T
T - Top Z
B - Bottom Z
D - Tool diameter
S - Stepover in percent of the tool diameter
K - Wall allowance (optional), 0 or more
Q - Depth per pass (empty: in one pass)
F - Cutting feed
P - Plunge feed (empty: cutting feed)', NULL, 8),
  (4, 9109, 'Open slot pocket',
'X - Open end centre X
Y - Open end centre Y
L - Length to the closed end centre
W - Slot width; negative cuts counter-clockwise
A - Slot angle in degrees (empty: 0)
C - Clearance Z (optional), above T
T - Top Z
B - Bottom Z
D - Tool diameter
S - Stepover in percent of the tool diameter
K - Wall allowance (optional), 0 or more
E - Lead distance outside the open end (optional), 0 or more
Q - Depth per pass (empty: in one pass)
F - Cutting feed', NULL, 9),
  (4, 9110, 'Arc slot pocket',
'X - Arc centre X
Y - Arc centre Y
R - Middle radius
W - Slot width; negative loops the other way
A - Start angle in degrees
E - End angle in degrees
C - Clearance Z (optional), above T
T - Top Z
B - Bottom Z
D - Tool diameter
S - Stepover in percent of the tool diameter
K - Wall allowance (optional), 0 or more
Q - Depth per pass (empty: in one pass)
F - Cutting feed', NULL, 10),
  (5, 9111, 'Closed slot contour',
'X - First end centre X
Y - First end centre Y
L - Length to the second end centre, above 0
W - Slot width; negative cuts counter-clockwise
A - Slot angle in degrees (empty: 0)
C - Clearance Z (optional), above T
T - Top Z
Z - Machining Z
D - Tool diameter
F - Cutting feed
P - Plunge feed (empty: cutting feed)', NULL, 11),
  (5, 9112, 'Open slot contour',
'X - Open end centre X
Y - Open end centre Y
L - Length to the closed end centre
W - Slot width; negative cuts counter-clockwise
A - Slot angle in degrees (empty: 0)
C - Clearance Z (optional), above T
T - Top Z
Z - Machining Z
D - Tool diameter
E - Lead distance outside the open end (optional), 0 or more
F - Cutting feed', NULL, 12),
  (5, 9113, 'Arc slot contour',
'X - Arc centre X
Y - Arc centre Y
R - Middle radius
W - Slot width; negative cuts clockwise
A - Start angle in degrees
E - End angle in degrees
C - Clearance Z (optional), above T
T - Top Z
Z - Machining Z
D - Tool diameter
F - Cutting feed
P - Plunge feed (empty: cutting feed)', NULL, 13),
  (5, 9114, 'Groove back and forth',
'X - First end X
Y - First end Y
L - Length
A - Angle in degrees (empty: 0)
C - Clearance Z (optional), above T
T - Top Z
B - Bottom Z
S - Starting Z (empty: top Z), not below B
Q - Depth step (empty: 0.1)
F - Cutting feed', NULL, 14),
  (1, 9115, 'Positions along a line',
'X - First position X
Y - First position Y
A - Direction angle in degrees
P - Pitch
N - Number of positions', NULL, 15),
  (1, 9116, 'Positions round a parallelogram',
'X - First corner X
Y - First corner Y
A - Angle of the first side (empty: 0)
B - Angle of the second side (empty: 90)
P - Pitch along the first side
Q - Pitch along the second side
N - Positions along the first side (2 or more)
M - Positions along the second side (2 or more)', NULL, 16),
  (1, 9117, 'Grid of positions',
'X - First position X
Y - First position Y
A - Row angle in degrees (empty: 0)
P - Pitch along a row
Q - Pitch between rows
N - Positions per row (2 or more)
M - Number of rows (2 or more)', NULL, 17),
  (1, 9118, 'Grid of positions, rows back and forth',
'X - First position X
Y - First position Y
A - Row angle in degrees (empty: 0)
P - Pitch along a row
Q - Pitch between rows
N - Positions per row (2 or more)
M - Number of rows (2 or more)', NULL, 18),
  (1, 9119, 'Positions round a rectangle',
'X - First corner X
Y - First corner Y
U - Length of the first side
V - Length of the second side
N - Positions along the first side (2 or more)
M - Positions along the second side (2 or more)
S - Turn: 1 first side along X, -1 along Y (empty: 1)', NULL, 19),
  (1, 9120, 'Positions on a circle',
'X - Centre X
Y - Centre Y
R - Radius
A - Start angle in degrees
N - Number of positions', NULL, 20),
  (1, 9121, 'Positions on an arc',
'X - Centre X
Y - Centre Y
R - Radius
A - Start angle in degrees (empty: 0)
S - Angular step in degrees
N - Number of positions; negative steps clockwise', NULL, 21),
  (2, 9122, 'High-speed peck drilling',
'I - Initial level (left out where the control has no I word)
R - Retract plane, above Z
Z - Hole bottom
U - Peck depth, above 0 (written as Q; left out where the control has no Q word)
V - Return amount (left out where the control has no V word)
D - Dwell time (written as P; left out where the control has no P word)
F - Feed rate', NULL, 22),
  (2, 9123, 'Fine boring',
'I - Initial level (left out where the control has no I word)
R - Retract plane, above Z
Z - Hole bottom
U - Shift at the bottom (written as Q; left out where the control has no Q word)
V - Return amount (left out where the control has no V word)
D - Dwell time (written as P; left out where the control has no P word)
F - Feed rate', NULL, 23),
  (2, 9124, 'Drilling',
'I - Initial level (left out where the control has no I word)
R - Retract plane, above Z
Z - Hole bottom
F - Feed rate', NULL, 24),
  (2, 9125, 'Spot drilling with dwell',
'I - Initial level (left out where the control has no I word)
R - Retract plane, above Z
Z - Hole bottom
D - Dwell time (written as P; left out where the control has no P word)
F - Feed rate', NULL, 25),
  (2, 9126, 'Peck drilling',
'I - Initial level (left out where the control has no I word)
R - Retract plane, above Z
Z - Hole bottom
U - Peck depth, above 0 (written as Q; left out where the control has no Q word)
V - Return amount (left out where the control has no V word)
F - Feed rate', NULL, 26),
  (2, 9127, 'Tapping',
'I - Initial level (left out where the control has no I word)
R - Retract plane, above Z
Z - Hole bottom
A - Spindle angle (left out where the control has no A word)
D - Dwell time (written as P; left out where the control has no P word)
F - Feed rate', NULL, 27),
  (2, 9128, 'Boring',
'I - Initial level (left out where the control has no I word)
R - Retract plane, above Z
Z - Hole bottom
F - Feed rate', NULL, 28),
  (2, 9129, 'Boring, spindle stop',
'I - Initial level (left out where the control has no I word)
R - Retract plane, above Z
Z - Hole bottom
D - Dwell time (written as P; left out where the control has no P word)
F - Feed rate', NULL, 29),
  (2, 9130, 'Back boring',
'I - Initial level (left out where the control has no I word)
J - Second level (left out where the control has no J word)
R - Retract plane, above Z
Z - Hole bottom
U - Shift (written as Q; left out where the control has no Q word)
V - Return amount (left out where the control has no V word)
D - Dwell time (written as P; left out where the control has no P word)
F - Feed rate', NULL, 30),
  (2, 9131, 'Boring, manual return',
'I - Initial level (left out where the control has no I word)
R - Retract plane, above Z
Z - Hole bottom
D - Dwell time (written as P; left out where the control has no P word)
F - Feed rate', NULL, 31),
  (2, 9132, 'Boring with dwell',
'I - Initial level (left out where the control has no I word)
R - Retract plane, above Z
Z - Hole bottom
D - Dwell time (written as P; left out where the control has no P word)
F - Feed rate', NULL, 32),
  (4, 9133, 'Spiral pocket',
'X - Centre X
Y - Centre Y
R - Pocket radius
C - Clearance Z (optional), above T
T - Top Z
B - Bottom Z
Q - Depth per pass (empty: in one pass)
D - Tool diameter
S - Stepover in percent of the tool diameter (over 100: 100)
E - Exit angle in degrees (empty or 0: 45)
K - Wall allowance (optional), 0 or more
F - Cutting feed
P - Plunge feed (empty: cutting feed)', NULL, 33),
  (1, 9010, 'Bolt hole circle',
'X - Centre X
Y - Centre Y
D - Pitch circle diameter
H - Number of holes
A - Angle of the first hole in degrees
Z - Depth of the holes
R - Retract plane
F - Feed rate', NULL, -1),
  (6, 9090, 'Safe tool change',
'T - Tool number', NULL, -1);

