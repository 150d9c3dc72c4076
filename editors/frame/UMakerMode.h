// The right to the maker mode of the database editors: membership of the
// Unix group that the machine's settings name. Every editor's maker-mode
// command asks here; without the right the command is hidden.
#pragma once

#include <QString>

namespace UMakerMode {

// The group when the machine's settings name none.
inline constexpr char cDefaultMakerGroup[] = "fluvon-maker";

// The group of the machine-scope value "MakerGroup" of section "General",
// the default when the value is absent. A user's own settings are never
// read: users cannot write the machine's store.
QString MakerGroup();
// True when this process belongs to MakerGroup (its effective or one of its
// supplementary groups); false for an unknown or empty group.
bool MakerModeAllowed();

} // namespace UMakerMode
