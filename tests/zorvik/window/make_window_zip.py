"""Zips the window-base fixture form as form.xml, the skin of a "ZIPRES" resource."""
import sys
import zipfile

source, target = sys.argv[1], sys.argv[2]
with zipfile.ZipFile(target, 'w', zipfile.ZIP_DEFLATED) as archive:
    archive.write(source, 'form.xml')
