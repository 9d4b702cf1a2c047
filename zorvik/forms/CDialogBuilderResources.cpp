// The builder's root pass: images, fonts, default attribute lists, action
// groups, style groups and effect styles declared at the top of a document,
// and the settings of a "Window" root.

#include <stdlib.h>
#include <wchar.h>

#include <string>
#include <vector>

#include "base/AttributeValues.h"
#include "core/CWindowManagerUI.h"
#include "forms/CDialogBuilder.h"

namespace Zorvik {

namespace {

// Turns an empty attribute value into null, so an empty restype reaches the manager as null rather
// than as an empty string.
const wchar_t* NonEmptyOrNull(const wchar_t* value) { return value[0] ? value : nullptr; }

// Every attribute but "stylename" of a "Style" element becomes a key of the
// style that "stylename" names.
void AddStyleElement(CXmlNode& style, const wchar_t* group, CWindowManagerUI* manager) {
  const wchar_t* styleName = style.GetAttributeValue(L"stylename");
  // A Style without a stylename adds nothing, not even its other attributes.
  if (styleName[0] == 0) return;
  for (int i = 0; i < style.GetAttributeCount(); ++i) {
    const wchar_t* key = style.GetAttributeName(i);
    // For example, <Style stylename="btn" color="red"/> adds key color with value red to style btn
    // in the given group.
    if (wcscmp(key, L"stylename") == 0) continue;
    manager->AddStyle(styleName, key, style.GetAttributeValue(i), group);
  }
}

// Only direct children named Style count, in document order. A later Style with the same stylename
// and key replaces the earlier value.
void AddStyleChildren(CXmlNode& parent, const wchar_t* group, CWindowManagerUI* manager) {
  for (CXmlNode child = parent.GetChild(); child.IsValid(); child = child.GetSibling()) {
    if (wcscmp(child.GetName(), L"Style") == 0) AddStyleElement(child, group, manager);
  }
}

void AddEffectsStyleChildren(CXmlNode& parent, CWindowManagerUI* manager) {
  for (CXmlNode child = parent.GetChild(); child.IsValid(); child = child.GetSibling()) {
    // Children of any other name, and EffectsStyle rows without a name attribute, are passed over.
    // Only name is required.
    if (wcscmp(child.GetName(), L"EffectsStyle") != 0 || !child.HasAttribute(L"name")) continue;
    manager->AddEffectsStyle(child.GetAttributeValue(L"name"), child.GetAttributeValue(L"value"));
  }
}

// Copies every style of `from` into `group`. The values are taken first:
// adding to a group replaces values, and the source may be that same group.
void InheritStyles(const wchar_t* from, const wchar_t* group, CWindowManagerUI* manager) {
  if (from[0] == 0) return;  // no name would mean the current group, which is not named
  // Only a group already registered can be inherited from. An unknown name leaves the target group
  // as it is.
  CStringPointerMap* source = manager->GetStyleGroup(from);
  if (source == nullptr) return;
  struct TStyleValue {
    std::wstring style, key, value;
  };
  std::vector<TStyleValue> values;
  for (int i = 0; i < source->GetSize(); ++i) {
    const wchar_t* styleName = source->GetKeyAt(i);
    // A group maps each style name to another CStringPointerMap of key to CWideString. A name or
    // key that finds nothing is skipped.
    CStringPointerMap* style = static_cast<CStringPointerMap*>(source->Find(styleName, false));
    if (style == nullptr) continue;
    for (int k = 0; k < style->GetSize(); ++k) {
      const wchar_t* key = style->GetKeyAt(k);
      const CWideString* value = static_cast<const CWideString*>(style->Find(key, false));
      if (value) values.push_back({styleName, key, value->GetData()});
    }
  }
  for (const TStyleValue& entry : values) {
    manager->AddStyle(entry.style.c_str(), entry.key.c_str(), entry.value.c_str(), group);
  }
}

}  // namespace

// Children are handled one at a time in document order, and every other element name is ignored
// here. So a Styles element can inherit only from a group declared above it.
void CDialogBuilder::ParseResources(CXmlNode& root, CWindowManagerUI* manager) {
  for (CXmlNode node = root.GetChild(); node.IsValid(); node = node.GetSibling()) {
    const wchar_t* name = node.GetName();
    if (wcscmp(name, L"Image") == 0) {
      ParseImage(node, manager);
    } else if (wcscmp(name, L"Font") == 0) {
      ParseFont(node, manager);
    } else if (wcscmp(name, L"Default") == 0) {
      ParseDefault(node, manager);
    } else if (wcscmp(name, L"ActionScript") == 0) {
      ParseActionScript(node, manager);
    } else if (wcscmp(name, L"Styles") == 0) {
      ParseStyles(node, manager);
    } else if (wcscmp(name, L"EffectsStyles") == 0) {
      ParseEffectsStyles(node, manager);
    }
  }
}

void CDialogBuilder::ParseImage(CXmlNode& element, CWindowManagerUI* manager) {
  const wchar_t* name = element.GetAttributeValue(L"name");
  // A nameless Image is not registered at all.
  if (name[0] == 0) return;
  const wchar_t* resourceType = NonEmptyOrNull(element.GetAttributeValue(L"restype"));
  manager->AddImage(name, resourceType, ReadColorValue(element.GetAttributeValue(L"mask")));
}

void CDialogBuilder::ParseFont(CXmlNode& element, CWindowManagerUI* manager) {
  const wchar_t* face = element.GetAttributeValue(L"name");
  if (face[0] == 0) return;
  // The size defaults to 12 only when the attribute is absent. A present value goes through
  // ReadIntValue whatever it holds.
  int size = element.HasAttribute(L"size") ? ReadIntValue(element.GetAttributeValue(L"size")) : 12;
  bool bold = ReadBoolValue(element.GetAttributeValue(L"bold"));
  bool underline = ReadBoolValue(element.GetAttributeValue(L"underline"));
  bool italic = ReadBoolValue(element.GetAttributeValue(L"italic"));
  manager->AddFont(face, size, bold, underline, italic);
  // A default font has already been added to the font list above, with the same face, size and
  // flags.
  if (ReadBoolValue(element.GetAttributeValue(L"default"))) manager->SetDefaultFont(face, size, bold, underline, italic);
}

void CDialogBuilder::ParseDefault(CXmlNode& element, CWindowManagerUI* manager) {
  const wchar_t* name = element.GetAttributeValue(L"name");
  if (name[0] == 0) return;
  manager->AddDefaultAttributeList(name, element.GetAttributeValue(L"value"));
}

void CDialogBuilder::ParseActionScript(CXmlNode& element, CWindowManagerUI* manager) {
  for (CXmlNode group = element.GetChild(); group.IsValid(); group = group.GetSibling()) {
    if (wcscmp(group.GetName(), L"AGroup") != 0) continue;
    // An AGroup missing any of name, msgtype or msgvalue is skipped together with all its Property
    // children.
    if (!group.HasAttribute(L"name") || !group.HasAttribute(L"msgtype") || !group.HasAttribute(L"msgvalue")) continue;
    const wchar_t* groupName = group.GetAttributeValue(L"name");
    const wchar_t* messageType = group.GetAttributeValue(L"msgtype");
    const wchar_t* messageValue = group.GetAttributeValue(L"msgvalue");
    // These group values are the defaults for every Property of the group that does not give its
    // own.
    int interval = ReadIntValue(group.GetAttributeValue(L"defaultinterval"));
    int totalTime = ReadIntValue(group.GetAttributeValue(L"defaulttimer"));
    bool autoStart = ReadBoolValue(group.GetAttributeValue(L"defaultautostart"));
    bool loop = ReadBoolValue(group.GetAttributeValue(L"defaultloop"));
    bool reverse = ReadBoolValue(group.GetAttributeValue(L"defaultreverse"));
    bool added = false;
    // A notify group keeps msgvalue as text, while an event group parses it as an integer. Any
    // other msgtype registers nothing, and the group's properties are skipped.
    if (wcscmp(messageType, L"notify") == 0) {
      added = manager->AddNotifyActionGroup(groupName, messageValue, interval, totalTime, autoStart, loop, reverse);
    } else if (wcscmp(messageType, L"event") == 0) {
      added = manager->AddEventActionGroup(groupName, ReadIntValue(messageValue), interval, totalTime, autoStart,
                                           loop, reverse);
    }
    // Properties are added only when registration reported success and the group can then be found
    // again by name.
    if (!added || manager->GetActionGroup(groupName) == nullptr) continue;

    for (CXmlNode property = group.GetChild(); property.IsValid(); property = property.GetSibling()) {
      if (wcscmp(property.GetName(), L"Property") != 0) continue;
      if (!property.HasAttribute(L"name") || !property.HasAttribute(L"type") ||
          !property.HasAttribute(L"startvalue") || !property.HasAttribute(L"endvalue")) {
        continue;
      }
      const wchar_t* startText = property.GetAttributeValue(L"startvalue");
      const wchar_t* endText = property.GetAttributeValue(L"endvalue");
      // Start and end are compared as text. A property whose startvalue equals its endvalue is
      // dropped, while 0 and 00 still count as different.
      if (wcscmp(startText, endText) == 0) continue;
      int propertyInterval = interval;
      int propertyTime = totalTime;
      bool propertyAutoStart = autoStart;
      bool propertyLoop = loop;
      bool propertyReverse = reverse;
      // A property's own interval or timer is clamped at zero. For example, interval="-5" gives 0
      // and interval="40" gives 40.
      if (property.HasAttribute(L"interval")) {
        int value = ReadIntValue(property.GetAttributeValue(L"interval"));
        propertyInterval = value > 0 ? value : 0;
      }
      if (property.HasAttribute(L"timer")) {
        int value = ReadIntValue(property.GetAttributeValue(L"timer"));
        propertyTime = value > 0 ? value : 0;
      }
      // Flags given on the property override the group's. Absent ones keep the group's default.
      if (property.HasAttribute(L"autostart")) propertyAutoStart = ReadBoolValue(property.GetAttributeValue(L"autostart"));
      if (property.HasAttribute(L"loop")) propertyLoop = ReadBoolValue(property.GetAttributeValue(L"loop"));
      if (property.HasAttribute(L"reverse")) propertyReverse = ReadBoolValue(property.GetAttributeValue(L"reverse"));
      manager->AddPropertyAction(groupName, property.GetAttributeValue(L"name"), property.GetAttributeValue(L"type"),
                                 startText, endText, propertyInterval, propertyTime, propertyAutoStart, propertyLoop,
                                 propertyReverse);
    }
  }
}

void CDialogBuilder::ParseStyles(CXmlNode& element, CWindowManagerUI* manager) {
  // Attributes act in the order they appear. Inherit and stylefile add to whatever group name has
  // been read so far, which is the empty name until then.
  const wchar_t* group = L"";
  bool makeCurrent = false;
  for (int i = 0; i < element.GetAttributeCount(); ++i) {
    const wchar_t* name = element.GetAttributeName(i);
    const wchar_t* value = element.GetAttributeValue(i);
    if (wcscmp(name, L"name") == 0) {
      group = value;
    } else if (wcscmp(name, L"default") == 0) {
      makeCurrent = ReadBoolValue(value);
    } else if (wcscmp(name, L"inherit") == 0) {
      // Each inherit copies at once. For example, inherit="base" with base holding btn color red,
      // plus an inline Style stylename="btn" color="blue", ends with blue, because inline Styles
      // are added last.
      InheritStyles(value, group, manager);
    } else if (wcscmp(name, L"stylefile") == 0) {
      CXmlDoc styleFile;
      // A style file that fails to load is skipped, and the remaining attributes are still
      // processed.
      if (!LoadDocument(styleFile, value)) continue;
      CXmlNode root = styleFile.GetRoot();
      // Only the direct Style children of the file's root are read.
      if (root.IsValid()) AddStyleChildren(root, group, manager);
    }
  }
  // Inline Style children come after every inherited and file-loaded value, so they replace both.
  AddStyleChildren(element, group, manager);
  // An unnamed group is never selected, even when default is set.
  if (makeCurrent && group[0] != 0) manager->SelectStyleGroup(group, false);
}

void CDialogBuilder::ParseEffectsStyles(CXmlNode& element, CWindowManagerUI* manager) {
  // An EffectsStyles element with no children is skipped whole, including any stylefile it names.
  if (!element.HasChildren()) return;
  if (element.HasAttribute(L"stylefile")) {
    CXmlDoc styleFile;
    if (LoadDocument(styleFile, element.GetAttributeValue(L"stylefile"))) {
      CXmlNode root = styleFile.GetRoot();
      if (root.IsValid()) AddEffectsStyleChildren(root, manager);
    }
  }
  // Inline rows are added after the file's rows.
  AddEffectsStyleChildren(element, manager);
}

void CDialogBuilder::ApplyWindowAttributes(CXmlNode& root, CWindowManagerUI* manager) {
  // Attributes are applied to the manager in the order written, each as soon as it is read.
  for (int i = 0; i < root.GetAttributeCount(); ++i) {
    const wchar_t* name = root.GetAttributeName(i);
    const wchar_t* value = root.GetAttributeValue(i);
    if (wcscmp(name, L"size") == 0) {
      // The attributes size, roundcorner, mininfo and maxinfo are read as a cx and cy pair, while
      // sizebox and caption are read as rectangles.
      SIZE size = ReadSizeValue(value);
      manager->SetInitSize(size.cx, size.cy);
    } else if (wcscmp(name, L"sizebox") == 0) {
      manager->SetSizeBox(ReadRectValue(value));
    } else if (wcscmp(name, L"caption") == 0) {
      manager->SetCaptionRect(ReadRectValue(value));
    } else if (wcscmp(name, L"roundcorner") == 0) {
      SIZE corner = ReadSizeValue(value);
      manager->SetRoundCorner(corner.cx, corner.cy);
    } else if (wcscmp(name, L"mininfo") == 0) {
      SIZE size = ReadSizeValue(value);
      manager->SetMinInfo(size.cx, size.cy);
    } else if (wcscmp(name, L"maxinfo") == 0) {
      SIZE size = ReadSizeValue(value);
      manager->SetMaxInfo(size.cx, size.cy);
    } else if (wcscmp(name, L"alpha") == 0) {
      manager->SetOpacity(ReadIntValue(value));
    } else if (wcscmp(name, L"bktrans") == 0) {
      manager->SetBackgroundTransparent(ReadBoolValue(value));
    } else if (wcscmp(name, L"disabledfontcolor") == 0) {
      manager->SetDefaultDisabledColor(ReadColorValue(value));
    } else if (wcscmp(name, L"defaultfontcolor") == 0) {
      manager->SetDefaultFontColor(ReadColorValue(value));
    } else if (wcscmp(name, L"linkfontcolor") == 0) {
      manager->SetDefaultLinkFontColor(ReadColorValue(value));
    } else if (wcscmp(name, L"linkhoverfontcolor") == 0) {
      manager->SetDefaultLinkHoverFontColor(ReadColorValue(value));
    } else if (wcscmp(name, L"selectedcolor") == 0) {
      manager->SetDefaultSelectedBkColor(ReadColorValue(value));
    } else if (wcscmp(name, L"gdiplustext") == 0) {
      manager->SetUseGdiplusText(ReadBoolValue(value));
    } else {
      // Any name that neither list knows is dropped, since the result of this call is not used.
      ApplyShadowOrTrayAttribute(name, value, manager);
    }
  }
}

// The drop shadow's and the tray icon's rows of the "Window" element; false
// for any other name.
bool CDialogBuilder::ApplyShadowOrTrayAttribute(const wchar_t* name, const wchar_t* value,
                                                CWindowManagerUI* manager) {
  CShadowUI* shadow = manager->GetShadow();
  CTrayIconUI* tray = manager->GetTrayIcon();
  if (wcscmp(name, L"trayiconid") == 0) {
    int id = ReadIntValue(value);
    // A tray icon is created only for an id above zero, against the manager's window handle. An id
    // of 0 or below leaves no icon.
    if (id > 0) tray->CreateTrayIcon(manager->GetWindowHandle(), static_cast<UINT>(id));
  } else if (wcscmp(name, L"traytiptext") == 0) {
    tray->SetTooltipText(value);
  } else if (wcscmp(name, L"shadowsize") == 0) {
    shadow->SetSize(ReadIntValue(value));
  } else if (wcscmp(name, L"shadowsharpness") == 0) {
    shadow->SetSharpness(static_cast<unsigned>(ReadIntValue(value)));
  } else if (wcscmp(name, L"shadowdarkness") == 0) {
    shadow->SetDarkness(static_cast<unsigned>(ReadIntValue(value)));
  } else if (wcscmp(name, L"shadowposition") == 0) {
    SIZE offset = ReadSizeValue(value);
    // The offset's cx and cy become the shadow's x and y position.
    shadow->SetPosition(offset.cx, offset.cy);
  } else if (wcscmp(name, L"shadowcolor") == 0) {
    shadow->SetColor(ReadColorValue(value));
  } else if (wcscmp(name, L"shadowcorner") == 0) {
    RECT corner = ReadRectValue(value);
    // The rectangle's left, top, right and bottom are passed as the four corner values in that
    // order.
    shadow->SetShadowCorner(corner.left, corner.top, corner.right, corner.bottom);
  } else if (wcscmp(name, L"shadowimage") == 0) {
    shadow->SetImage(value);
  } else if (wcscmp(name, L"shadowactiveimage") == 0) {
    shadow->SetActiveImage(value);
  } else if (wcscmp(name, L"shadowdeactiveimage") == 0) {
    shadow->SetDeactiveImage(value);
  } else if (wcscmp(name, L"showshadow") == 0) {
    shadow->ShowShadow(ReadBoolValue(value));
  } else {
    // Only here is false returned. Every matched name returns true after its setter runs.
    return false;
  }
  return true;
}

}  // namespace Zorvik
