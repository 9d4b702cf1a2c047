"""Zips a skin folder (its files, flat, deflated) for the sample host."""
import os
import sys
import zipfile


def main():
    folder, target = sys.argv[1], sys.argv[2]
    partial = target + '.part'
    with zipfile.ZipFile(partial, 'w', zipfile.ZIP_DEFLATED) as archive:
        for name in sorted(os.listdir(folder)):
            path = os.path.join(folder, name)
            if os.path.isfile(path):
                archive.write(path, name)
    os.replace(partial, target)


if __name__ == '__main__':
    main()
