/*
 * Maps XML element names to newly allocated controls through a fixed table of name and maker
 * pairs. Make<T> turns each control class into a plain function pointer, so one table can hold
 * makers for every control type. CreateControl compares the requested name with each row in order
 * and calls the maker of the first match. The caller owns what comes back, and an unknown name
 * yields null.
 */
#include "forms/CControlFactory.h"

#include <string.h>
#include <wchar.h>

#include "controls/CActiveXUI.h"
#include "controls/CAnimationTabLayoutUI.h"
#include "controls/CButtonUI.h"
#include "controls/CChartViewUI.h"
#include "controls/CCheckBoxUI.h"
#include "controls/CComboBoxUI.h"
#include "controls/CComboUI.h"
#include "controls/CDateTimeUI.h"
#include "controls/CEditUI.h"
#include "controls/CFadeButtonUI.h"
#include "controls/CFlashUI.h"
#include "controls/CGifAnimUI.h"
#include "controls/CLabelUI.h"
#include "controls/CListContainerElementUI.h"
#include "controls/CListHeaderItemUI.h"
#include "controls/CListHeaderUI.h"
#include "controls/CListImageTextElementUI.h"
#include "controls/CListLabelElementUI.h"
#include "controls/CListTextElementUI.h"
#include "controls/CListUI.h"
#include "controls/COptionUI.h"
#include "controls/CProgressUI.h"
#include "controls/CRadioButtonUI.h"
#include "controls/CRichEditUI.h"
#include "controls/CSliderUI.h"
#include "controls/CTextUI.h"
#include "controls/CTreeNodeUI.h"
#include "controls/CTreeViewUI.h"
#include "controls/CWebBrowserUI.h"
#include "core/CContainerUI.h"
#include "core/CControlUI.h"
#include "core/CHorizontalLayoutUI.h"
#include "core/CScrollBarUI.h"
#include "core/CTabLayoutUI.h"
#include "core/CTileLayoutUI.h"
#include "core/CVerticalLayoutUI.h"
#include "forms/CChildLayoutUI.h"

namespace Zorvik {

namespace {

// Each row instantiates this template once, so every maker has the same signature and returns the
// new control as its base class.
template <class T>
CControlUI* Make() {
  // Allocated with new: the builder deletes the result or hands it to a container that holds it.
  return new T;
}

// One row of the table: the exact element name and the function that makes its control.
struct TFactoryEntry {
  const wchar_t* elementName;
  CControlUI* (*make)();
};

// Names are exact and case-sensitive. Controls that are not built yet are
// absent, so their elements are skipped as unknown names.
const TFactoryEntry kEntries[] = {
    {L"Text", Make<CTextUI>},
    {L"Label", Make<CLabelUI>},
    {L"Control", Make<CControlUI>},
    {L"Container", Make<CContainerUI>},
    {L"TabLayout", Make<CTabLayoutUI>},
    {L"ScrollBar", Make<CScrollBarUI>},
    {L"TileLayout", Make<CTileLayoutUI>},
    {L"ChildLayout", Make<CChildLayoutUI>},
    {L"VerticalLayout", Make<CVerticalLayoutUI>},
    {L"HorizontalLayout", Make<CHorizontalLayoutUI>},
    {L"Button", Make<CButtonUI>},
    {L"Option", Make<COptionUI>},
    {L"Slider", Make<CSliderUI>},
    {L"GifAnim", Make<CGifAnimUI>},
    {L"Progress", Make<CProgressUI>},
    {L"CheckBox", Make<CCheckBoxUI>},
    {L"ChartView", Make<CChartViewUI>},
    {L"FadeButton", Make<CFadeButtonUI>},
    {L"RadioButton", Make<CRadioButtonUI>},
    {L"ActiveX", Make<CActiveXUI>},
    {L"Flash", Make<CFlashUI>},
    {L"WebBrowser", Make<CWebBrowserUI>},
    {L"AnimationTabLayout", Make<CAnimationTabLayoutUI>},
    {L"List", Make<CListUI>},
    {L"Combo", Make<CComboUI>},
    {L"ComboBox", Make<CComboBoxUI>},
    {L"ListHeader", Make<CListHeaderUI>},
    {L"ListHeaderItem", Make<CListHeaderItemUI>},
    {L"ListTextElement", Make<CListTextElementUI>},
    {L"ListLabelElement", Make<CListLabelElementUI>},
    {L"ListContainerElement", Make<CListContainerElementUI>},
    {L"ListImageTextElement", Make<CListImageTextElementUI>},
    {L"TreeView", Make<CTreeViewUI>},
    // Only a tree node without a parent element comes from here; under a
    // tree node or a tree view the builder makes it itself.
    {L"TreeNode", Make<CTreeNodeUI>},
    {L"Edit", Make<CEditUI>},
    {L"DateTime", Make<CDateTimeUI>},
    {L"RichEdit", Make<CRichEditUI>},
};

}  // namespace

CControlUI* CControlFactory::CreateControl(const wchar_t* elementName) {
  // A null name matches nothing, so it returns before wcscmp could read through it.
  if (elementName == nullptr) return nullptr;
  for (const TFactoryEntry& entry : kEntries) {
    // Whole strings are compared case-sensitively, so "Combo" and "ComboBox" are separate rows and
    // "label" matches none. Only the first match is used, so a repeated name's later row would
    // never be reached.
    if (wcscmp(entry.elementName, elementName) == 0) return entry.make();
  }
  // The dialog builder treats null as a cue to ask the plug-in factories and then its callback.
  return nullptr;
}

}  // namespace Zorvik
