#pragma once

#include "controls/IListUI.h"

namespace Zorvik {

// What an owner of list items does after an item attribute changed its
// appearance record.
enum class EListInfoEffect {
  kUnknownName,  // not an item attribute of this owner
  kNone,         // stored only
  kRepaint,      // the owner invalidates
  kRelayout,     // the owner marks its layout dirty
};

// Writes one of the item attributes that lists and combo boxes share
// ("itemtextcolor", "itemalign", ...) into the record and says what the
// owner must do about it. A combo box knows fewer of them than a list and
// repaints for fewer.
EListInfoEffect ApplyListInfoAttribute(tagTListInfo& info, const wchar_t* name, const wchar_t* value, bool forCombo);

// "itemalign": "left" clears the centre and right bits, "center" sets centre
// and clears right, "right" sets right and clears centre, in that order.
UINT ApplyAlignWords(UINT style, const wchar_t* value);

}  // namespace Zorvik
