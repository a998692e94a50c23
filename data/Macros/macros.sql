-- The macro-program library as installed. The program builds macros.db from
-- this text when the file is missing (and the build does the same for the
-- installed tree). Groups 1 to 6 and macro-programs 9000 to 9999 are the
-- standard library, which users cannot change. Group 0 stands for all
-- macro-programs. "Procedure" marks groups whose macro-programs serve as
-- machining patterns of procedures (1) or only as macro calls (0).

INSERT INTO "Groups" ("Name", "ID", "Procedure") VALUES
  ('All Macro-Programs', 0, 1),
  ('Drilling Cycles', 1, 1),
  ('Hole Patterns', 2, 1),
  ('Pockets', 3, 1),
  ('Contours and Slots', 4, 1),
  ('Engraving', 5, 0),
  ('Machine Utilities', 6, 0);

-- A description lists the parameters, one line each: the address letter,
-- " - " and what the value means. "ProcedureID" names the procedure that
-- uses the macro-program as its pattern, -1 for none.
INSERT INTO "Macros" ("GroupNo", "Number", "Name", "Description", "SmallPicture", "ProcedureID") VALUES
  (1, 9001, 'Spot drilling',
'X - Hole position X
Y - Hole position Y
Z - Depth of the spot
R - Retract plane
F - Feed rate', NULL, 22),
  (1, 9002, 'Peck drilling',
'X - Hole position X
Y - Hole position Y
Z - Depth of the hole
R - Retract plane
Q - Depth of one peck
F - Feed rate', NULL, 23),
  (2, 9010, 'Bolt hole circle',
'X - Centre X
Y - Centre Y
D - Pitch circle diameter
H - Number of holes
A - Angle of the first hole in degrees
Z - Depth of the holes
R - Retract plane
F - Feed rate', NULL, -1),
  (3, 9020, 'Rectangular pocket',
'X - Corner X
Y - Corner Y
U - Length along X
V - Width along Y
Z - Pocket depth
Q - Depth of cut per pass
D - Tool diameter
W - Stepover in percent of the tool diameter
R - Retract plane
C - Corner radius
E - Finishing allowance
F - Feed rate', NULL, 0),
  (6, 9090, 'Safe tool change',
'T - Tool number', NULL, -1);
