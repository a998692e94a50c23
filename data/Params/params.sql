-- The tools and machines database as installed. The program builds
-- params.db from this text when the file is missing (and the build does the
-- same for the installed tree). Ids of tool types and tool materials are the
-- ones the program relies on: new tools default to type 7 and material 1.

INSERT INTO "ToolName" ("ID", "Name") VALUES
  (1, 'Drill'),
  (2, 'Center Drill'),
  (3, 'Tap'),
  (4, 'Reamer'),
  (5, 'Bore'),
  (6, 'Face Mill'),
  (7, 'End Mill'),
  (8, 'Chamfer');

INSERT INTO "MaterialNames" ("ID", "Name") VALUES
  (0, 'Polycristalline Diamond'),
  (1, 'High Speed Steel'),
  (2, 'Uncoated Carbide'),
  (3, 'Coated Carbide'),
  (4, 'Ceramic');

-- Diameters and lengths in millimetres.
INSERT INTO "ToolFile" ("Name", "NominalDiameter", "Material", "TCode", "TeethNumber", "OffsetNumber", "Length") VALUES
  (7, 10.0, 3, 1, 4, 1, 72.0),
  (7, 6.0, 3, 2, 3, 2, 57.0),
  (7, 3.0, 2, 3, 2, 3, 38.0),
  (7, 16.0, 1, 4, 4, 4, 92.0),
  (7, 20.0, 3, 5, 4, 5, 104.0),
  (6, 50.0, 3, 6, 5, 6, 40.0),
  (6, 80.0, 3, 7, 6, 7, 50.0),
  (2, 3.15, 1, 8, 2, 8, 50.0),
  (1, 5.0, 1, 9, 2, 9, 86.0),
  (1, 8.5, 3, 10, 2, 10, 117.0),
  (1, 10.0, 1, 11, 2, 11, 133.0),
  (3, 10.0, 1, 12, 3, 12, 90.0),
  (4, 10.0, 1, 13, 6, 13, 133.0),
  (8, 12.0, 3, 14, 4, 14, 60.0),
  (5, 20.0, 2, 15, 1, 15, 120.0);

INSERT INTO "Manufacturers" ("Manufacturer", "ID") VALUES
  ('Halden Machine Works', 1),
  ('Orvik Werkzeugmaschinen', 2);

-- Spindle power in kW, speeds in rpm, feed rates in mm/min; an efficiency of
-- 0 means "not given".
INSERT INTO "Machines" ("Manufacturer", "Name", "SpindlePower", "MaxSpindleSpeed", "MaxFeedRate", "SpindleEfficiency") VALUES
  (1, 'VM-650', 11.0, 8000, 10000, 0.8),
  (1, 'VM-850', 15.0, 10000, 12000, 0.85),
  (1, 'Compact 400', 5.5, 6000, 5000, 0),
  (2, 'BZ 1000', 18.5, 12000, 20000, 0.9),
  (2, 'HSC 500', 15.0, 24000, 30000, 0.85);
