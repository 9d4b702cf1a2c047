/*
 * Tests loading XML resources from a zip archive instead of the resource folder, through
 * CWindowManagerUI's process-wide settings for the resource path and the resource zip. SetUp loads
 * form.xml from the fixture folder as a reference tree, then points the resource path at the
 * folder holding the archives, so a named zip is found there and LoadFromFile reads its entries.
 * The tests cover an archive cached at the moment it is named, one that did not yet exist, and one
 * given as memory, plus the error message for each kind of entry fault. TearDown clears the zip
 * before the path so later tests load from folders again.
 */
#include "base/CXmlDoc.h"
#include "core/CWindowManagerUI.h"

#include <gtest/gtest.h>

#include <string>

#include "FileBytes.h"
#include "TempFolder.h"
#include "XmlTreeDump.h"

using Zorvik::CWindowManagerUI;
using Zorvik::CXmlDoc;

namespace {

class XmlFromZip : public ::testing::Test {
 protected:
  // The reference dump must be taken while the path still points at the plain fixture folder,
  // before it is switched to the folder holding the archives.
  void SetUp() override {
    CWindowManagerUI::SetResourcePath(ZORVIK_FIXTURE_DIR);
    CXmlDoc fromFolder;
    ASSERT_TRUE(fromFolder.LoadFromFile(L"form.xml"));
    m_formTree = Dump(fromFolder.GetRoot());
    CWindowManagerUI::SetResourcePath(XML_ZIP_FIXTURE_DIR);
  }
  void TearDown() override {
    CWindowManagerUI::SetResourceZip(L"");
    CWindowManagerUI::SetResourcePath(L"");
  }

  // Dump of form.xml loaded from the folder; every tree read from an archive must equal it.
  std::wstring m_formTree;
};

// An archive entry name, the load error it must give and its expected location.
struct ZipErrorCase {
  const wchar_t* entry;
  const wchar_t* message;
  const wchar_t* location;
};

}  // namespace

TEST_F(XmlFromZip, EntriesGiveTheSameTreeAsTheFolder) {
  // An archive that opens when it is named is kept open and cached, and GetResourceZip returns the
  // name as given.
  CWindowManagerUI::SetResourceZip(L"skin.zip");
  ASSERT_NE(CWindowManagerUI::GetResourceZipHandle(), nullptr);
  EXPECT_TRUE(CWindowManagerUI::IsCachedResourceZip());
  EXPECT_EQ(Str(CWindowManagerUI::GetResourceZip().GetData()), L"skin.zip");

  CXmlDoc deflated;
  ASSERT_TRUE(deflated.LoadFromFile(L"form.xml")) << Str(deflated.GetLastErrorMessage());
  EXPECT_EQ(Dump(deflated.GetRoot()), m_formTree);
  // Stored, with a byte-order mark, found with another case and a backslash.
  CXmlDoc stored;
  // Entry lookup ignores case and accepts '\\' for '/'; a stored entry with a mark gives the same
  // tree as a deflated one without.
  ASSERT_TRUE(stored.LoadFromFile(L"SUB\\Form_Bom.XML")) << Str(stored.GetLastErrorMessage());
  EXPECT_EQ(Dump(stored.GetRoot()), m_formTree);
  // The cached archive stays open, and naming it again keeps it.
  Zorvik::TZipArchiveHandle* cached = CWindowManagerUI::GetResourceZipHandle();
  // Naming the same archive again must reuse the cached handle and not reopen it.
  CWindowManagerUI::SetResourceZip(L"skin.zip");
  EXPECT_EQ(CWindowManagerUI::GetResourceZipHandle(), cached);
  ASSERT_TRUE(deflated.LoadFromFile(L"form.xml"));
}

// Each entry fault maps to its own message; only a parse error, from broken.xml, has a location.
TEST_F(XmlFromZip, EntryErrorsGiveTheirMessages) {
  CWindowManagerUI::SetResourceZip(L"skin.zip");
  const ZipErrorCase cases[] = {
      {L"missing.xml", L"Could not find ziped file", L""},
      {L"empty.xml", L"File is empty", L""},
      {L"too_large.xml", L"File too large", L""},
      {L"huge.xml", L"File too large", L""},  // claims 2 GiB
      {L"bad_crc.xml", L"Could not unzip file", L""},
      {L"broken.xml", L"Expected attribute value", L"'x' /></Window>"},
  };
  for (const auto& c : cases) {
    CXmlDoc doc;
    EXPECT_FALSE(doc.LoadFromFile(c.entry)) << Str(c.entry);
    EXPECT_EQ(Str(doc.GetLastErrorMessage()), c.message) << Str(c.entry);
    EXPECT_EQ(Str(doc.GetLastErrorLocation()), c.location) << Str(c.entry);
    EXPECT_FALSE(doc.GetRoot().IsValid()) << Str(c.entry);
  }
  CXmlDoc fits;
  EXPECT_TRUE(fits.LoadFromFile(L"fits.xml")) << Str(fits.GetLastErrorMessage());
  EXPECT_EQ(Str(fits.GetRoot().GetName()), L"Window");
}

// When the archive cannot be opened no handle is cached, and each load fails with "Error opening
// zip file" and no location.
TEST_F(XmlFromZip, AMissingArchiveIsAnError) {
  CWindowManagerUI::SetResourceZip(L"missing.zip");
  EXPECT_EQ(CWindowManagerUI::GetResourceZipHandle(), nullptr);
  CXmlDoc doc;
  EXPECT_FALSE(doc.LoadFromFile(L"form.xml"));
  EXPECT_EQ(Str(doc.GetLastErrorMessage()), L"Error opening zip file");
  EXPECT_EQ(Str(doc.GetLastErrorLocation()), L"");

  // An empty name goes back to the folder.
  CWindowManagerUI::SetResourceZip(L"");
  EXPECT_FALSE(CWindowManagerUI::IsCachedResourceZip());
  CWindowManagerUI::SetResourcePath(ZORVIK_FIXTURE_DIR);
  EXPECT_TRUE(doc.LoadFromFile(L"form.xml")) << Str(doc.GetLastErrorMessage());
}

// A zip that could not be opened when it was named is opened by each load and
// closed again, so the skin file is not left locked.
TEST_F(XmlFromZip, AZipNamedBeforeItExistedIsOpenedForEachLoadAndClosedAgain) {
  TempFolder folder;
  CWindowManagerUI::SetResourcePath(folder.Path().c_str());
  // The name is set while late.zip does not yet exist, so no handle is cached.
  CWindowManagerUI::SetResourceZip(L"late.zip");
  ASSERT_EQ(CWindowManagerUI::GetResourceZipHandle(), nullptr);

  const std::filesystem::path late = folder.Path() / L"late.zip";
  // The archive is created only after it was named, by copying skin.zip's bytes.
  ASSERT_TRUE(WriteFileBytes(late, ReadFileBytes(std::wstring(XML_ZIP_FIXTURE_DIR) + L"skin.zip")));
  CXmlDoc doc;
  ASSERT_TRUE(doc.LoadFromFile(L"form.xml")) << Str(doc.GetLastErrorMessage());
  EXPECT_EQ(Dump(doc.GetRoot()), m_formTree);
  EXPECT_FALSE(doc.LoadFromFile(L"missing.xml"));
  EXPECT_EQ(Str(doc.GetLastErrorMessage()), L"Could not find ziped file");
  // Even after a successful and a failed load no handle is cached, so each load opened and closed
  // the file itself.
  EXPECT_EQ(CWindowManagerUI::GetResourceZipHandle(), nullptr);
  // Deleting the file succeeds only when no load left it open.
  EXPECT_TRUE(DeleteFileW(late.c_str())) << GetLastError();
}

TEST_F(XmlFromZip, AZipInMemoryIsReadInPlace) {
  std::string archive = ReadFileBytes(std::wstring(XML_ZIP_FIXTURE_DIR) + L"skin.zip");
  ASSERT_FALSE(archive.empty());
  // The archive is read from the caller's block, and GetResourceZip then reports "membuffer" in
  // place of a file name.
  CWindowManagerUI::SetResourceZipFromMemory(archive.data(), static_cast<DWORD>(archive.size()));
  EXPECT_EQ(Str(CWindowManagerUI::GetResourceZip().GetData()), L"membuffer");
  Zorvik::TZipArchiveHandle* first = CWindowManagerUI::GetResourceZipHandle();
  ASSERT_NE(first, nullptr);
  CXmlDoc doc;
  ASSERT_TRUE(doc.LoadFromFile(L"form.xml")) << Str(doc.GetLastErrorMessage());
  EXPECT_EQ(Dump(doc.GetRoot()), m_formTree);

  // The same block again changes nothing.
  CWindowManagerUI::SetResourceZipFromMemory(archive.data(), static_cast<DWORD>(archive.size()));
  EXPECT_EQ(CWindowManagerUI::GetResourceZipHandle(), first);

  // Another block is read from then, and the old one may be freed.
  std::string copy(archive);
  CWindowManagerUI::SetResourceZipFromMemory(copy.data(), static_cast<DWORD>(copy.size()));
  // The old block is overwritten and released before the next load, so that load can only succeed
  // if it reads from the copy.
  archive.assign(archive.size(), 0);
  archive.clear();
  archive.shrink_to_fit();
  ASSERT_TRUE(doc.LoadFromFile(L"sub/form_bom.xml")) << Str(doc.GetLastErrorMessage());
  EXPECT_EQ(Dump(doc.GetRoot()), m_formTree);
}

// SetResourcePath adds '\\' when the path lacks a separator, keeps one that ends in '/' or '\\',
// and leaves an empty path empty.
TEST(ResourcePath, EndsInASeparator) {
  const struct {
    const wchar_t* given;
    const wchar_t* kept;
  } cases[] = {
      {L"C:\\skins", L"C:\\skins\\"},
      {L"C:\\skins\\", L"C:\\skins\\"},
      {L"C:/skins/", L"C:/skins/"},
      {L"", L""},
  };
  for (const auto& c : cases) {
    CWindowManagerUI::SetResourcePath(c.given);
    EXPECT_EQ(Str(CWindowManagerUI::GetResourcePath().GetData()), c.kept);
  }
  // The path is shared process-wide, so it is reset for later tests.
  CWindowManagerUI::SetResourcePath(L"");
}
