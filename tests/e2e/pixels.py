"""Screenshots as pixels, through ImageMagick's plain PPM, and their
comparison with a picture of another display scale."""

import math
import subprocess


class Pixels:
    """A screenshot's pixels."""

    def __init__(self, png, resize=None):
        argv = ["convert", png]
        if resize:  # each pixel the mean of the pixels it covers
            argv += ["-filter", "Box", "-resize", f"{resize[0]}x{resize[1]}!"]
        data = subprocess.run(argv + ["ppm:-"], capture_output=True, check=True).stdout
        fields = data.split(maxsplit=4)
        self.width, self.height, self.data = int(fields[1]), int(fields[2]), fields[4]

    def at(self, x, y):
        i = 3 * (y * self.width + x)
        return tuple(self.data[i:i + 3])

    def darkest(self, area):
        x0, y0, w, h = area
        return min(max(self.at(x, y)) for y in range(y0, y0 + h) for x in range(x0, x0 + w))


def device_size(size, scale):
    """The device pixels of a logical size, as Qt rounds them."""
    return tuple(math.floor(n * scale + 0.5) for n in size)


def logical_of(d, scale):
    """The logical pixel whose device pixels hold device pixel d (its edges
    lie at floor(c * scale + 0.5), as the program and Qt put them)."""
    return math.ceil((d + 0.5) / scale) - 1


def enlarged_mismatch(scaled, reference, scale, area):
    """The share of the device pixels of a logical area (x, y, w, h) of the
    scaled picture that differ from the reference enlarged pixel by pixel."""
    x0, y0, w, h = area
    dx0, dy0 = device_size((x0, y0), scale)
    dx1, dy1 = device_size((x0 + w, y0 + h), scale)
    differing = total = 0
    for dy in range(dy0, min(dy1, scaled.height)):
        for dx in range(dx0, min(dx1, scaled.width)):
            total += 1
            differing += scaled.at(dx, dy) != reference.at(logical_of(dx, scale), logical_of(dy, scale))
    return differing / max(total, 1)


def reduced_mismatch(reduced, reference, tolerance=64):
    """The share of the pixels of a picture whose colour is far from the
    reference's, both reduced to the same size: text and controls drawn at
    the display's own size differ only by the weight of their strokes, a
    black, unpainted or misplaced area everywhere."""
    width, height = min(reduced.width, reference.width), min(reduced.height, reference.height)
    differing = 0
    for y in range(height):
        a = 3 * y * reduced.width
        b = 3 * y * reference.width
        row, ref = reduced.data[a:a + 3 * width], reference.data[b:b + 3 * width]
        for i in range(0, 3 * width, 3):
            if (abs(row[i] - ref[i]) > tolerance or abs(row[i + 1] - ref[i + 1]) > tolerance
                    or abs(row[i + 2] - ref[i + 2]) > tolerance):
                differing += 1
    return differing / max(width * height, 1)
