#pragma once
// The list of the five files opened most recently, newest first, kept under a
// registry key as the string values "MRU1" to "MRU5". Both programs use it:
// the workbench under "MRU", the builder under "Lexwright\MRU" of the base key.
//
// The list always holds five places; a free place is an empty string. It is
// read when the object is made and written back when it goes.
#include <span>
#include <string>
#include <vector>

class QAction;

class TMruFileList {
public:
    static constexpr int Capacity = 5;

    // subKey: the key below the base key ("MRU", "Lexwright\\MRU").
    explicit TMruFileList(std::string subKey);
    ~TMruFileList();
    TMruFileList(const TMruFileList&) = delete;
    TMruFileList& operator=(const TMruFileList&) = delete;

    // The path at place index (0 the newest); "" for a free place or an index
    // outside 0..4.
    std::string GetFile(int index) const;
    // Puts fileName first; an equal entry (exact comparison) moves up, the
    // oldest falls off.
    void AddFile(const std::string& fileName);
    // Drops fileName; the places after it move up and a free place ends the list.
    void RemoveFile(const std::string& fileName);
    // Writes the five places now (the destructor does it too).
    void Save() const;

private:
    std::string key_;
    std::vector<std::string> files_;
};

// Shows the list in a File menu: item i shows place i as "&<i+1> <path>" and
// is hidden when the place is free; the separator is shown with the first
// entry and never hidden here.
void ShowRecentFileItems(const TMruFileList& list, std::span<QAction* const> items, QAction* separator);
