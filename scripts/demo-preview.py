"""Shows ZorvikPreview and the sample host at work: the preview opens the
sample skin's folder, the host the same skin zipped, and the preview then
opens the skin's controls gallery; each window is saved as a screenshot,
closed with Esc, and its exit code printed.

Run by scripts/demo.sh after the build, inside a Wine session. The
screenshots go to the folder given as the only argument (default build/demo)."""
import os
import sys

REPO_ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), '..'))
sys.path.insert(0, os.path.join(REPO_ROOT, 'tests', 'lib'))

import formtest  # noqa: E402


def show_in_preview(driver, form_name, shot):
    form = os.path.join(formtest.SAMPLE_SKIN, form_name)
    print('ZorvikPreview.exe %s' % formtest.to_windows_path(form))
    pid, window = driver.open_preview(formtest.to_windows_path(form))
    print('    window "%s" of class %s, %d x %d' % (window['caption'], window['class'],
                                                  window['rect'][2] - window['rect'][0],
                                                  window['rect'][3] - window['rect'][1]))
    driver.capture(window).save_png(shot)
    print('    screenshot: %s' % shot)
    driver.key(window, formtest.VK_ESCAPE)
    print('    Esc: exit code %d' % driver.exit_code(pid))


def main():
    out_dir = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(REPO_ROOT, 'build', 'demo'))
    os.makedirs(out_dir, exist_ok=True)
    driver = formtest.WindowDriver()
    try:
        driver.park_cursor()
        show_in_preview(driver, 'main.xml', os.path.join(out_dir, 'zorvik-preview.png'))

        print('ZorvikHost.exe %s main.xml' % formtest.to_windows_path(formtest.SAMPLE_SKIN_ZIP))
        host = formtest.Host(formtest.SAMPLE_SKIN_ZIP, 'main.xml')
        try:
            window = host.wait_ready()
            shot = os.path.join(out_dir, 'zorvik-host.png')
            driver.capture(window).save_png(shot)
            print('    screenshot: %s' % shot)
            driver.key(window, formtest.VK_ESCAPE)
            print('    Esc: exit code %d' % host.close())
        finally:
            host.stop()

        show_in_preview(driver, 'gallery.xml', os.path.join(out_dir, 'zorvik-gallery.png'))
    finally:
        driver.close()


if __name__ == '__main__':
    main()
