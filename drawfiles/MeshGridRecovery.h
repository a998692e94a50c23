#pragma once
// The point grid of a mesh read back from a drawing file. The file keeps a
// mesh's tops (in the DXF vertex order) and its faces (in the order they
// were cut), but not the grid the DXF polygon mesh had; the grid's size and
// closed flag are those under which cutting the tops as a polygon mesh
// gives the mesh's faces again, corner by corner and in their order.
class TMesh;

// Gives the mesh its grid, grid size and closed flag, and true, when its
// faces are those of a polygon mesh over its tops; false, changing nothing,
// when they are not (a polyface mesh, a mesh without faces).
bool RecoverMeshGrid(TMesh& mesh);
