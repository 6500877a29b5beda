#!/usr/bin/python3
"""How far a picture the page drew on the GPU path lies from the Linux
program's picture of the same step under llvmpipe.

    gpu_pictures.py [--tolerance T] REFERENCE PICTURE

Prints one line of counts, in pixels:
    differ=N   pixels that differ in any channel (ImageMagick's AE);
    beyond=N   pixels that differ by more than T in a channel (default 8:
               a GPU lights, blends and filters with other bits);
    unlike=N   pixels of either picture that have no like in the other
               within one pixel: no pixel there, its own or one of its eight
               neighbours, within T in every channel.  An edge, a line or a
               glyph a row or a column off has its like beside it; a shape,
               a line or a colour missing, moved or wrong has none;
    total=N    the pixels of one picture.
Exit status 0, or 2 when the pictures cannot be read or their sizes differ.
"""
import sys

from PIL import Image, ImageChops


def largest_channel(picture):
    """Each pixel's largest channel, as a one-channel picture."""
    red, green, blue = picture.split()
    return ImageChops.lighter(ImageChops.lighter(red, green), blue)


def count_above(channel, tolerance):
    return sum(channel.histogram()[tolerance + 1:])


def unlike(a, b, tolerance):
    """Pixels of a with no pixel of b within tolerance among the nine at and
    around it (b's edge pixels repeated past its border)."""
    width, height = a.size
    padded = Image.new('RGB', (width + 2, height + 2))
    padded.paste(b.resize((width + 2, height + 2), Image.NEAREST))
    padded.paste(b, (1, 1))
    nearest = None
    for dy in (0, 1, 2):
        for dx in (0, 1, 2):
            shifted = padded.crop((dx, dy, dx + width, dy + height))
            difference = largest_channel(ImageChops.difference(a, shifted))
            nearest = difference if nearest is None else ImageChops.darker(nearest, difference)
    return count_above(nearest, tolerance)


def main(arguments):
    tolerance = 8
    if arguments[:1] == ['--tolerance']:
        tolerance = int(arguments[1])
        arguments = arguments[2:]
    if len(arguments) != 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    try:
        reference, picture = (Image.open(path).convert('RGB') for path in arguments)
    except OSError as error:
        print(f'gpu_pictures.py: {error}', file=sys.stderr)
        return 2
    if reference.size != picture.size:
        print(f'gpu_pictures.py: {reference.size} against {picture.size}', file=sys.stderr)
        return 2
    difference = largest_channel(ImageChops.difference(reference, picture))
    counts = {
        'differ': count_above(difference, 0),
        'beyond': count_above(difference, tolerance),
        'unlike': unlike(picture, reference, tolerance) + unlike(reference, picture, tolerance),
        'total': reference.size[0] * reference.size[1],
    }
    print(' '.join(f'{name}={count}' for name, count in counts.items()))
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
