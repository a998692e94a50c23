/*
 * Rebuilds a tool list by walking the shared tools table with its own cursor, which is then put
 * back or moved to the match.
 */
#include "tasks/ToolComboBox.h"

#include "machdata/ParamsDataModule.h"

#include <QComboBox>
#include <QSignalBlocker>

int FillToolComboBox(QComboBox& combo, int toolNumber)
{
    const QSignalBlocker quiet(combo);
    combo.clear();
    int found = -1;
    if (ParamsDataModule) {
        machdata::Table& tools = *ParamsDataModule->tbTools;
        const int keep = tools.RecNo();
        int position = 0;
        for (tools.First(); !tools.Eof(); tools.Next(), ++position) {
            const int code = ParamsDataModule->tbToolsTCode->AsInteger();
            combo.addItem(QString::number(code));
            if (found < 0 && code == toolNumber) found = position;
        }
        if (keep > 0) tools.SetRecNo(keep);
        // Records count from 1, positions from 0: a match at position 2 is record 3.
        if (found >= 0) tools.SetRecNo(found + 1);
    }
    return found < 0 ? 0 : found;
}
