#pragma once

#include <windows.h>

#include "core/CContainerUI.h"

namespace Zorvik {

// Places its children in a grid of equal-width columns, each row as high as
// its tallest member, each child centred in its cell. An item width
// ("itemsize") sets the number of columns from the layout's width.
//
// Threads: the UI thread.
class CTileLayoutUI : public CContainerUI {
 public:
  CTileLayoutUI();

  const wchar_t* GetClass() const override;
  LPVOID GetInterface(const wchar_t* name) override;

  SIZE GetItemSize() const { return m_itemSize; }
  void SetItemSize(SIZE size);
  int GetColumns() const { return m_columns; }
  void SetColumns(int columns);

  void SetPos(RECT rect) override;
  void SetAttribute(const wchar_t* name, const wchar_t* value) override;

 private:
  // The height of the row that starts with the child at `first`.
  int MeasureRow(int first, int columnWidth) const;

  SIZE m_itemSize = {0, 0};
  int m_columns = 1;
};

}  // namespace Zorvik
