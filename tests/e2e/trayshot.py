#!/usr/bin/python3
"""Looks for Tocsin's bell on a screenshot, as a user's eye finds it in a panel.

    trayshot.py bell PNG     x y width height of the bell's golden body on the picture, or nothing
    trayshot.py sharp PNG    of the 2x2 blocks of pixels that the bell covers, the share that is not of one
                             colour: a bell drawn for a screen of twice the density has sharp edges inside
                             such blocks, one drawn at half the size and stretched has none
"""
import sys

from PIL import Image


def golden(pixel):
    red, green, blue = pixel[:3]
    return red >= 180 and 120 <= green <= 235 and blue <= 120 and red - blue >= 110


def bell(image):
    pixels = image.load()
    xs, ys = [], []
    for y in range(image.height):
        for x in range(image.width):
            if golden(pixels[x, y]):
                xs.append(x)
                ys.append(y)
    if len(xs) < 12:
        return None
    return min(xs), min(ys), max(xs) - min(xs) + 1, max(ys) - min(ys) + 1


def sharpness(image, box):
    pixels = image.load()
    x0, y0, width, height = box
    mixed = total = 0
    for y in range(y0 - y0 % 2, y0 + height - 1, 2):
        for x in range(x0 - x0 % 2, x0 + width - 1, 2):
            block = {pixels[x, y], pixels[x + 1, y], pixels[x, y + 1], pixels[x + 1, y + 1]}
            total += 1
            mixed += len(block) > 1
    return mixed / total if total else 0.0


def main():
    command, path = sys.argv[1], sys.argv[2]
    image = Image.open(path).convert("RGB")
    found = bell(image)
    if command == "bell":
        if found:
            print(*found)
    elif command == "sharp":
        print("%.3f" % (sharpness(image, found) if found else 0.0))
    else:
        sys.exit("unknown command " + command)


if __name__ == "__main__":
    main()
