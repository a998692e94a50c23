#pragma once
// Who a drawing read from a drawing file is to the programs it writes into
// (TDrawDocument::Identity). The file keeps the drawing's identity and the
// path it was last saved at:
// - read from that path, or from elsewhere while the file at that path holds
//   another drawing or none and the file is the one saved (the file was
//   moved, alone or with its folder), it is the drawing of that identity;
// - read from elsewhere while the file at that path still holds a drawing of
//   its identity, or while none does but the file is another than the one
//   saved on the same device (a copy of it, its original moved or gone),
//   it is a copy made outside the workbench: a drawing of its own, known by
//   the identity and the copy's file number (its path where it has none),
//   the same one whenever that file is opened, whichever file is opened
//   first, wherever it is moved, until it is saved. The file keeps the
//   number of the file it was saved as (platform::FileNumberOf) to tell
//   so; a file that keeps none, or one of another device, is taken for the
//   file moved. The copy goes on with the texts of the drawing it was
//   copied from (TContinuedWriter::copiedFrom) in every program but the one
//   that drawing names while a file of it is left: where it was saved,
//   beside the copy, or in a folder beside the one it was saved in where
//   that one is gone (its folder renamed), under its name or the copy's
//   (the other name of a hard link a save split); a file there that keeps
//   its identity and was saved there or is the file saved (not another
//   copy, nor a file that came to have the inode of one deleted). A job
//   folder copied with its program is the copy's job;
// - a file of an earlier version keeps neither: it is known by its name,
//   its bytes and which file it is, so that it stays one drawing when its
//   folder moves, until it is saved and keeps an identity, and identical
//   files in two places are two drawings; the texts that programs record
//   as written by its path (when its path stood for it) stay its own.
#include <optional>
#include <string>

class TDrawDocument;

// After the drawing was read from the drawing file.
void SettleIdentityOfFile(TDrawDocument& drawing, const std::string& fileName);

// The identity the drawing file keeps; none where it is not a regular file
// or keeps none in its head.
std::optional<std::string> IdentityKeptIn(const std::string& fileName);
