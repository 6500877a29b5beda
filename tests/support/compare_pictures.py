#!/usr/bin/python3
"""Holds a picture of the Spheres window drawn by a port (the Windows build
under Wine, a web build in a browser) against the Linux program's picture of
the same view, pixel by pixel, in what the spin of the spheres cannot change.

    compare_pictures.py [VIEW] [--summary FILE] REFERENCE PORT
    compare_pictures.py [VIEW] [--summary FILE] --alone PICTURE

VIEW is what the input has set up, in the program's own terms:
    --rotation RX,RY,RZ     camera rotation in degrees (SHIFT drags)
    --zoom Z                camera zoom (CTRL drags: 1.02 per 5 pixels down)
    --pan PX,PY             camera pan in view units (ALT drags)
    --orientation OX,OY,OZ  scene orientation in degrees (x y z keys, arrows)
    --grid                  the grid is on (space)
    --outlined              the spheres are drawn as outlines (Enter)
    --subdivisions N        stacks and slices of each sphere (+ and -), 10
--stray-lines N lets at most N pixels of an axis, label or grid line in either
picture have none of their colour near them in the other (default 0): a GPU
may end a line a pixel or a row away from where a CPU rasterizer ends it.
Pictures are PNG (any bit depth and colour type, not interlaced) or binary
PPM, of the window's client area: the view volume of x and y from -3 to 3,
stretched along the longer side, is worked out from their size.

With two pictures it checks the reference against the view, then the port
against the view and against the reference.  With --alone it checks one
picture against the view only: a test waits with it until a program has drawn
what its input asked for.  Exit status: 0 the pictures agree (or the one
picture fits the view); 1 the port's picture (or the one picture) does not;
2 the command cannot run (usage, an unreadable picture, sizes that differ);
3 the reference itself does not fit the view, so nothing is said about the
port: the view given is not the one the reference shows.  Each failed check
prints one line on standard output, "reference: ...", "port: ..." or
"pair: ..."; a pass prints one line of figures.  --summary FILE writes the
figures as JSON (FILE "-": standard output, after the lines).

What the spin cannot change, and why each tolerance holds on any conforming
OpenGL implementation:

The geometry.  Each sphere is a convex polyhedron whose vertices lie on the
unit sphere: it lies inside the unit ball (the outer radius, 1) and contains
the ball of radius r_in, its faces' least distance from the centre, worked
out below from the mesh for N subdivisions (0.9404 for 10; either diagonal of
a quad is taken, since OpenGL may split a quad along either).  Its picture
under the orthographic view therefore covers every pixel within zoom * r_in
of the centre's projection and none beyond zoom * 1, whatever its spin: the
spin turns it about its own centre, which the camera alone places.  OpenGL
samples polygons at pixel centres, so with the vertices snapped to the
sub-pixel grid (at least 4 bits) this holds to within POLYGON_MARGIN pixels.
Lines (the axes, the grid, the outlines) stand within LINE_MARGIN pixels of
their true position: the diamond-exit rule puts a fragment within half a
pixel of the line, and the GL lets a conforming rasterizer stray one pixel
more.  A bitmap label's lower-left corner is the floor of the anchor's window
position less the glyph origin (0, 2): its 8 x 13 cell is known to a pixel,
the last bits of the position deciding the floor.

Every pixel is then one of:
  outside  further than the outer radius (plus the margin) from every
           sphere: the clear colour, or an axis, a label or the grid where
           their zone (the margins above) reaches it;
  sphere   within the inner radius (less the margin) of the nearest sphere
           that covers it, and clear of every nearer sphere: that sphere's
           surface, or an axis, label or grid line in front of it;
  edge     where some sphere's silhouette may or may not reach, as the spin
           turns its polygons: not compared.
Which of two overlapping spheres is in front is their centres' depth order:
they are disjoint (centres 3 zoomed units apart, radii 1), so a plane
separates them and every ray meets the nearer one first.

The colours.  The clear colour 0.75 grey is 191.25 in 8 bits, the grid's 0.5
grey 127.5 and the axes' pure yellow, cyan and magenta exact: the GL rounds
to a neighbouring representable value (dithering chooses between the two), so
the background is (191, 191, 191) or (192, 192, 192), the grid (127, 127, 127)
or (128, 128, 128), and the axes exact.  Per-vertex lighting with the GL's
default material and light model gives each channel of a white texel
0.04 + 0.8 * max(0, n . L) for its one light (green from (1, 1, 1), blue
from (-1, 1, 1), red from (0, -1, 1), fixed in eye space), and a black texel
0.  Smooth shading interpolates the vertex colours with the fragment's
barycentric weights, which under an orthographic view are those of the point
q of the flat polygon at that pixel; the normal of each vertex is its
position, so where no vertex of the triangle is clamped, the interpolated
value is exactly 0.04 + 0.8 * (q . L).  q stands over the pixel at the
sphere's front, at a depth between the inner and the outer ball's there: the
interval of the channel follows, narrow at the centre (7 to 9 levels for 10
subdivisions) and widening towards the inner radius.  Where a vertex of the triangle may be
clamped (q . L below E, the mesh's longest triangle edge, 0.679 for 10
subdivisions: no vertex is further from q), the value lies between
max(0, q . L) and the larger of q . L and E.  COLOUR_SLACK levels cover the
conversion to 8 bits, dithering and the rasterizer's interpolation.  So a
port's lit pixel must lie in its interval, and where both pictures show a
white texel the two differ by at most the interval's width plus twice the
slack; a texel is black in one and white in the other wherever the
checkerboard turned.  Each picture's sphere pixels must show both texels, at
least TEXEL_SHARE of them each: half of each sphere's area is white, in
cells that alternate along every ring, so whatever the spin about half of
what shows is white (49.4 to 51.4 per cent in 360 pictures of the four
spheres at as many spin angles, in every filled view of the Windows test,
from the Linux and the Windows build, on a quiet and on a busy machine); a
picture without its texture shows no black texel.

The lines, the labels and the grid.  Where the pictures differ at a pixel
that is not an edge pixel, and one of them shows an axis, label or grid
colour there, the other must show that colour within NEAR_PIXELS pixels
(two conforming rasterizers' lines stand up to two pixels apart); and each
such colour must stand in its own zone.  Over a sphere, an axis, label or
grid pixel is compared only where its depth lies in front of the outer
ball's surface there, or behind the inner ball's: the sphere's polygons lie
between the two.  The axes, a unit long, never reach into a sphere (every
point of one is at least 2.12 - 1 = 1.12 from the origin); a label's glyphs
all take its anchor's depth; the grid's plane cuts every sphere through its
centre, and its pixels near that cut are left out.  The x and y axes lie in
the grid's plane: where one crosses a grid line the two stand at the same
depth, and either colour may show.

What must show.  Each axis, and the grid when it is on, must show at every
point along it (a pixel apart, its ends left out) where nothing else may
stand within NEAR_PIXELS: outside the spheres, clear of other lines' and
labels' zones.  A rasterized line has a fragment within LINE_MARGIN of each
such point, and a conforming rasterizer may leave out a fragment only at an
end.  With the spheres outlined, the wires must cover WIRE_SHARE of the inner
discs (filled spheres cover all of it).  So a picture taken before the
program has drawn what its input asked for does not fit the view.

Outlined spheres show their spin in every wire.  There only the pixels
outside every outer radius (plus the line margin) are compared, as above,
the wires' colours against the lit intervals of the front or the back of the
sphere (sampled anywhere within the line margin of the pixel), and the share
of the inner discs' pixels that the wires cover: the same edges turned,
whose projected length changes little with the turn (20.7 to 26.5 per cent
in 60 pictures at as many spin angles, zoomed in, with the grid).  The GL lets a
line have one fragment more or less than the diamond-exit rule gives it: with
about 800 wire segments over some 23000 pixels of inner discs, up to 4
points more.  WIRE_SHARE_GAP covers both.
"""

import json
import math
import struct
import sys
import zlib

POLYGON_MARGIN = 0.3  # pixels
LINE_MARGIN = 1.5  # pixels, from the line's centre
LABEL_MARGIN = 1  # pixels around a glyph cell
NEAR_PIXELS = 2  # pixels, Chebyshev distance
COLOUR_SLACK = 3  # levels of 255
POSITION_SLACK = 0.2  # pixels: where in a pixel the colour was sampled
TEXEL_SHARE = 0.4
WIRE_SHARE_GAP = 0.1
WIRE_SHARE = (0.1, 0.5)  # of the inner discs, outlined

BACKGROUND = ((191, 191, 191), (192, 192, 192))
GRID = ((127, 127, 127), (128, 128, 128))
AXES = (  # name, colour, tip, label anchor
    ("x", (255, 255, 0), (1.0, 0.0, 0.0), (1.05, 0.05, 0.05)),
    ("y", (0, 255, 255), (0.0, 1.0, 0.0), (0.05, 1.05, 0.05)),
    ("z", (255, 0, 255), (0.0, 0.0, 1.0), (0.05, 0.05, 1.05)),
)
GLYPH_WIDTH, GLYPH_HEIGHT, GLYPH_ORIGIN_Y = 8, 13, 2
# Each channel is lit by one light, from a direction fixed in eye space.
LIGHTS = ((1.0, 1.0, 1.0), (-1.0, 1.0, 1.0), (0.0, -1.0, 1.0))  # lights 0, 1, 2, unnormalised
LIGHT_OF_CHANNEL = (2, 0, 1)  # red: light 2, green: light 0, blue: light 1
AMBIENT, DIFFUSE = 0.2 * 0.2, 0.8
CENTRES = ((1.5, 1.5), (-1.5, -1.5), (-1.5, 1.5), (1.5, -1.5))
VOLUME = 3.0  # the requested view volume, -3 to 3 in x and y
GRID_LINES = range(-100, 100)  # at x = i and y = i, from -200 to 200
GRID_HALF_LENGTH = 200.0


class Usage(Exception):
    pass


# --- pictures -------------------------------------------------------------


def read_picture(path):
    """Width, height and the pixels as a bytes object of R G B, rows from the
    top."""
    try:
        with open(path, "rb") as f:
            data = f.read()
    except OSError as e:
        raise Usage(f"cannot read {path}: {e.strerror}")
    if data[:8] == b"\x89PNG\r\n\x1a\n":
        return read_png(path, data)
    if data[:2] == b"P6":
        return read_ppm(path, data)
    raise Usage(f"{path} is neither PNG nor binary PPM")


def read_ppm(path, data):
    fields, pos = [], 2
    while len(fields) < 3:
        while data[pos : pos + 1].isspace():
            pos += 1
        if data[pos : pos + 1] == b"#":
            pos = data.index(b"\n", pos)
            continue
        start = pos
        while not data[pos : pos + 1].isspace():
            pos += 1
        fields.append(int(data[start:pos]))
    width, height, maximum = fields
    if maximum != 255:
        raise Usage(f"{path}: only 8-bit PPM is read")
    pixels = data[pos + 1 : pos + 1 + 3 * width * height]
    if len(pixels) != 3 * width * height:
        raise Usage(f"{path} is cut short")
    return width, height, pixels


def read_png(path, data):
    pos, chunks = 8, {}
    idat = bytearray()
    while pos < len(data):
        (length,) = struct.unpack(">I", data[pos : pos + 4])
        kind = data[pos + 4 : pos + 8]
        body = data[pos + 8 : pos + 8 + length]
        pos += 12 + length
        if kind == b"IDAT":
            idat += body
        elif kind == b"IEND":
            break
        else:
            chunks[kind] = body
    width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", chunks[b"IHDR"])
    if interlace:
        raise Usage(f"{path}: interlaced PNG is not read")
    channels = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}[colour]
    row_bits = width * channels * depth
    stride = (row_bits + 7) // 8
    step = max(1, channels * depth // 8)  # bytes between a byte and the same one of the pixel before
    raw = zlib.decompress(bytes(idat))
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1 : (y + 1) * (stride + 1)])
        if kind == 1:
            for i in range(step, stride):
                line[i] = (line[i] + line[i - step]) & 255
        elif kind == 2:
            line = bytearray((a + b) & 255 for a, b in zip(line, previous))
        elif kind == 3:
            for i in range(stride):
                left = line[i - step] if i >= step else 0
                line[i] = (line[i] + ((left + previous[i]) >> 1)) & 255
        elif kind == 4:
            for i in range(stride):
                a = line[i - step] if i >= step else 0
                b = previous[i]
                c = previous[i - step] if i >= step else 0
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        previous = line
    pixels = bytearray()
    palette = chunks.get(b"PLTE", b"")
    for line in rows:
        if depth == 16:
            samples = line[0::2]
        elif depth == 8:
            samples = line
        else:
            per = 8 // depth
            mask = (1 << depth) - 1
            samples = bytearray(
                (line[i // per] >> (8 - depth * (i % per + 1))) & mask for i in range(width * channels)
            )
            if colour != 3:
                samples = bytearray(s * 255 // mask for s in samples)
        if colour == 2:
            pixels += samples
        elif colour == 6:
            pixels += bytes(b for i, b in enumerate(samples) if i % 4 != 3)
        elif colour == 0:
            pixels += bytes(b for s in samples for b in (s, s, s))
        elif colour == 4:
            pixels += bytes(b for s in samples[0::2] for b in (s, s, s))
        else:
            pixels += b"".join(palette[3 * s : 3 * s + 3] for s in samples)
    return width, height, bytes(pixels)


# --- the view ---------------------------------------------------------------


def rotation(angle, axis):
    """glRotatef's matrix, as rows."""
    c, s = math.cos(math.radians(angle)), math.sin(math.radians(angle))
    if axis == 0:
        return ((1, 0, 0), (0, c, -s), (0, s, c))
    if axis == 1:
        return ((c, 0, s), (0, 1, 0), (-s, 0, c))
    return ((c, -s, 0), (s, c, 0), (0, 0, 1))


def product(a, b):
    return tuple(tuple(sum(a[i][k] * b[k][j] for k in range(3)) for j in range(3)) for i in range(3))


def apply(m, v):
    return tuple(sum(m[i][k] * v[k] for k in range(3)) for i in range(3))


def mesh_radii(n):
    """The inner radius of the n x n sphere (its faces' least distance from
    the centre) and its longest triangle edge, for either split of each quad."""
    pi, half = 3.14159, 1.570795
    rings = []
    for k in range(n + 1):
        if k in (0, n):
            cos_lat, sin_lat = 0.0, (-1.0 if k == 0 else 1.0)
        else:
            lat = k * pi / n - half
            cos_lat, sin_lat = math.cos(lat), math.sin(lat)
        rings.append(
            [
                (math.cos(2 * j * pi / n) * cos_lat, math.sin(2 * j * pi / n) * cos_lat, sin_lat)
                for j in range(n)
            ]
        )

    def minus(a, b):
        return tuple(x - y for x, y in zip(a, b))

    inner, longest = 1.0, 0.0
    for k in range(n):
        for j in range(n):
            a, b = rings[k][j], rings[k + 1][j]
            c, d = rings[k][(j + 1) % n], rings[k + 1][(j + 1) % n]
            for t in ((a, b, c), (b, d, c), (a, b, d), (a, d, c)):
                u, v = minus(t[1], t[0]), minus(t[2], t[0])
                normal = (u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0])
                size = math.sqrt(sum(x * x for x in normal))
                if size < 1e-12:
                    continue  # the two pole vertices of a pole quad
                inner = min(inner, abs(sum(x * y for x, y in zip(normal, t[0]))) / size)
                for p, q in ((t[0], t[1]), (t[1], t[2]), (t[0], t[2])):
                    longest = max(longest, math.dist(p, q))
    return inner - 1e-6, longest + 1e-6


class View:
    def __init__(self, options, width, height):
        self.width, self.height = width, height
        self.grid, self.outlined = options["grid"], options["outlined"]
        # The volume stretched along the longer side, about 0.
        sx = width / height if width > height else 1.0
        sy = height / width if height > width else 1.0
        self.left, self.bottom = -VOLUME * sx, -VOLUME * sy
        self.scale = width / (2 * VOLUME * sx)  # pixels per view unit
        rx, ry, rz = options["rotation"]
        ox, oy, oz = options["orientation"]
        turn = rotation(rx, 0)
        for angle, axis in ((ry, 1), (rz, 2)):
            turn = product(turn, rotation(angle, axis))
        orient = rotation(ox, 0)
        for angle, axis in ((oy, 1), (oz, 2)):
            orient = product(orient, rotation(angle, axis))
        self.zoom = options["zoom"]
        self.linear = tuple(tuple(self.zoom * x for x in row) for row in product(turn, orient))
        self.pan = (options["pan"][0], options["pan"][1], 0.0)
        self.inner, self.longest = mesh_radii(options["subdivisions"])
        self.spheres = []  # (window x, window y, depth), the nearest first
        for cx, cy in CENTRES:
            self.spheres.append(self.window(self.transform((cx, cy, 0.0))))
        self.spheres.sort(key=lambda s: -s[2])
        self.radius = self.zoom * self.scale  # pixels

    def transform(self, point):
        """Scene coordinates to eye coordinates."""
        return tuple(a + b for a, b in zip(apply(self.linear, point), self.pan))

    def window(self, eye):
        """Eye coordinates to (window x, window y from the top, eye z), in
        pixels, the top-left corner of the window at (0, 0)."""
        x = (eye[0] - self.left) * self.scale
        y = self.height - (eye[1] - self.bottom) * self.scale
        return x, y, eye[2]


# --- what may stand at each pixel ---------------------------------------------

OUTSIDE, SPHERE, EDGE = 0, 1, 2


class Layout:
    """Per pixel: the region, the sphere, the overlay colours that may show
    there (and whether their showing is certain to be spin-free)."""

    def __init__(self, view):
        self.view = view
        w, h = view.width, view.height
        self.region = bytearray(w * h)
        self.sphere = [-1] * (w * h)
        self.offset = [None] * (w * h)  # (x, y) from the sphere's centre, in unit radii
        outer_margin = LINE_MARGIN if view.outlined else POLYGON_MARGIN
        r_out = view.radius + outer_margin
        r_in = view.radius * view.inner - POLYGON_MARGIN
        for j in range(h):
            for i in range(w):
                px, py = i + 0.5, j + 0.5
                region = OUTSIDE
                for k, (sx, sy, _) in enumerate(view.spheres):
                    d = math.hypot(px - sx, py - sy)
                    if d <= r_in:
                        region = SPHERE
                        self.sphere[j * w + i] = k
                        self.offset[j * w + i] = ((px - sx) / view.radius, (sy - py) / view.radius)
                        break
                    if d < r_out:
                        region = EDGE
                        break
                self.region[j * w + i] = region
        # overlay[pixel]: list of (colour, state), state "free" (may show,
        # spin-free), "hidden" (behind a sphere's surface for certain) or
        # "unsure" (the spin decides).
        self.overlay = [None] * (w * h)
        # The lines that must show: (name, colour, points along each).
        self.lines = []
        for name, colour, tip, anchor in AXES:
            self.add_segment(name, colour, (0.0, 0.0, 0.0), tip)
            self.add_label(colour, anchor)
        if view.grid:
            self.add_grid()

    def depth_state(self, index, near, far):
        """Whether something whose eye depth at this pixel lies in [far,
        near] shows in front of the sphere covering the pixel."""
        k = self.sphere[index]
        if k < 0:
            return "free"
        x, y = self.offset[index]
        d = math.hypot(x, y)
        centre = self.view.spheres[k][2]
        z_out = centre + self.view.zoom * math.sqrt(max(0.0, 1 - d * d))
        z_in = centre + self.view.zoom * math.sqrt(max(0.0, self.view.inner**2 - d * d))
        if far > z_out + 1e-3:
            return "free"
        if near < z_in - 1e-3:
            return "hidden"
        return "unsure"

    def mark(self, index, colour, state):
        if self.overlay[index] is None:
            self.overlay[index] = []
        for n, (c, s) in enumerate(self.overlay[index]):
            if c == colour:
                rank = {"hidden": 0, "free": 1, "unsure": 2}
                if rank[state] > rank[s]:
                    self.overlay[index][n] = (colour, state)
                return
        self.overlay[index].append((colour, state))

    def add_segment(self, name, colour, start, end):
        """An axis's zone, with the range of its depth at each pixel, and
        the points along it, a pixel apart, that must show it (its ends,
        where a rasterizer may leave a fragment out, apart)."""
        view = self.view
        a, b = view.window(view.transform(start)), view.window(view.transform(end))
        length = math.hypot(b[0] - a[0], b[1] - a[1])
        inside = [
            (a[0] + t * (b[0] - a[0]), a[1] + t * (b[1] - a[1]))
            for t in (k / length for k in range(NEAR_PIXELS + 1, int(length) - NEAR_PIXELS))
        ]
        self.lines.append((f"the {name} axis", colour, inside))
        samples = max(8, int(length / 0.25)) + 1
        ranges = {}
        reach = LINE_MARGIN + 0.5
        for s in range(samples):
            t = s / (samples - 1)
            x, y, z = (a[m] + t * (b[m] - a[m]) for m in range(3))
            for j in range(int(math.floor(y - reach)), int(math.ceil(y + reach)) + 1):
                for i in range(int(math.floor(x - reach)), int(math.ceil(x + reach)) + 1):
                    if 0 <= i < view.width and 0 <= j < view.height:
                        if math.hypot(i + 0.5 - x, j + 0.5 - y) <= reach:
                            near, far = ranges.get((i, j), (z, z))
                            ranges[(i, j)] = (max(near, z), min(far, z))
        for (i, j), (near, far) in ranges.items():
            index = j * view.width + i
            self.mark(index, colour, self.depth_state(index, near, far))

    def add_label(self, colour, anchor):
        view = self.view
        x, y, z = view.window(view.transform(anchor))
        window_y = view.height - y  # rows from the bottom, as the GL counts them
        left = math.floor(x)
        bottom = math.floor(window_y - GLYPH_ORIGIN_Y)
        for wy in range(bottom - LABEL_MARGIN, bottom + GLYPH_HEIGHT + LABEL_MARGIN):
            for i in range(left - LABEL_MARGIN, left + GLYPH_WIDTH + LABEL_MARGIN):
                j = view.height - 1 - wy
                if 0 <= i < view.width and 0 <= j < view.height:
                    index = j * view.width + i
                    self.mark(index, colour, self.depth_state(index, z, z))

    def add_grid(self):
        view = self.view
        origin = view.window(view.transform((0.0, 0.0, 0.0)))
        ex = view.window(view.transform((1.0, 0.0, 0.0)))
        ey = view.window(view.transform((0.0, 1.0, 0.0)))
        a = (ex[0] - origin[0], ex[1] - origin[1], ex[2] - origin[2])  # per unit of x
        b = (ey[0] - origin[0], ey[1] - origin[1], ey[2] - origin[2])  # per unit of y
        det = a[0] * b[1] - a[1] * b[0]
        reach = LINE_MARGIN + 0.5
        w = view.width
        if abs(det) < 1e-6 * view.scale * view.scale:
            # Seen edge on: the plane is a line, its depth unknown.
            along = a if math.hypot(a[0], a[1]) > math.hypot(b[0], b[1]) else b
            size = math.hypot(along[0], along[1])
            for j in range(view.height):
                for i in range(w):
                    px, py = i + 0.5 - origin[0], j + 0.5 - origin[1]
                    if size > 0 and abs(px * along[1] - py * along[0]) / size <= reach:
                        self.mark(j * w + i, GRID[0], "unsure")
            return
        # Lines of a family lie at integer values of its coordinate; one unit
        # of it is this many pixels across them.  Families whose lines
        # stand closer than the zone is wide cover the whole plane.
        spacing_u = abs(det) / math.hypot(b[0], b[1])
        spacing_v = abs(det) / math.hypot(a[0], a[1])
        dense_u, dense_v = spacing_u < 2 * reach, spacing_v < 2 * reach
        first, last = GRID_LINES[0], GRID_LINES[-1]
        # How far the depth may change across the zone: its steepest slope,
        # at most |(a_z, b_z)| over the least singular value of the plane's
        # 2 x 2 projection, which is at least |det| over the matrix's
        # Frobenius norm.
        frobenius = math.hypot(a[0], a[1], b[0], b[1])
        slope = math.hypot(a[2], b[2]) * frobenius / abs(det) * reach
        for j in range(view.height):
            py = j + 0.5 - origin[1]
            for i in range(w):
                px = i + 0.5 - origin[0]
                # The plane point under the pixel centre, in grid units.
                u = (px * b[1] - py * b[0]) / det
                v = (a[0] * py - a[1] * px) / det
                if abs(u) > GRID_HALF_LENGTH or abs(v) > GRID_HALF_LENGTH:
                    continue
                if not (
                    dense_u
                    or dense_v
                    or abs(u - min(max(round(u), first), last)) * spacing_u <= reach
                    or abs(v - min(max(round(v), first), last)) * spacing_v <= reach
                ):
                    continue
                index = j * w + i
                self.mark(index, GRID[0], self.grid_state(index, origin[2] + u * a[2] + v * b[2], slope))
        self.add_grid_lines(origin, a, b, det, reach)

    def add_grid_lines(self, origin, a, b, det, reach):
        """The points of the grid lines, a pixel apart, that must show, for
        each family whose lines stand apart."""
        view = self.view
        if abs(det) < 1e-6 * view.scale * view.scale:
            return
        points = []
        for step, along in ((a, b), (b, a)):
            size = math.hypot(along[0], along[1])
            if abs(det) / size < 2 * (reach + NEAR_PIXELS):
                continue  # lines too close together to be told apart
            for line in GRID_LINES:
                start = (origin[0] + line * step[0], origin[1] + line * step[1])
                span = clip(start, along, view.width, view.height, GRID_HALF_LENGTH)
                if span:
                    low, high = span
                    points += [
                        (start[0] + t * along[0], start[1] + t * along[1])
                        for t in (low + k / size for k in range(int((high - low) * size) + 1))
                    ]
        self.lines.append(("the grid", GRID[0], points))

    def grid_state(self, index, depth, slope):
        """The grid crosses every sphere through its centre: spin-free only
        where the plane point is in front of the outer ball or inside the
        inner one."""
        k = self.sphere[index]
        if k < 0:
            return "free"
        x, y = self.offset[index]
        centre = self.view.spheres[k][2]
        dz = (depth - centre) / self.view.zoom
        reach = slope / self.view.zoom
        d2 = x * x + y * y
        if dz - reach > math.sqrt(max(0.0, 1 - d2)) + 1e-4:
            return "free"
        if math.sqrt(d2 + (abs(dz) + reach) ** 2) < self.view.inner - 1e-4:
            return "hidden"
        if dz + reach < -math.sqrt(max(0.0, 1 - d2)) - 1e-4:
            return "hidden"
        return "unsure"


def clip(start, direction, width, height, half_length):
    """The range of t in [-half_length, half_length] for which start + t *
    direction lies within the picture, or None."""
    low, high = -half_length, half_length
    for p, d, size in ((start[0], direction[0], width), (start[1], direction[1], height)):
        if abs(d) < 1e-12:
            if not 0 <= p <= size:
                return None
            continue
        t0, t1 = sorted(((0 - p) / d, (size - p) / d))
        low, high = max(low, t0), min(high, t1)
    return (low, high) if low < high else None


# --- the colour of a white texel ----------------------------------------------


def unit(v):
    size = math.sqrt(sum(x * x for x in v))
    return tuple(x / size for x in v)


UNIT_LIGHTS = tuple(unit(light) for light in LIGHTS)


def lit_interval(view, x, y, back_too=False):
    """For a pixel at (x, y) unit radii from its sphere's centre: each
    channel's (least, most) value of a white texel, in levels of 255,
    slack included."""
    # Where in the pixel the colour was sampled: a polygon's fragment at the
    # pixel centre, a line's anywhere within the line margin of it.
    delta = (LINE_MARGIN if back_too else POSITION_SLACK) / view.radius
    d = math.hypot(x, y)
    z_out = math.sqrt(max(0.0, 1 - max(0.0, d - delta) ** 2))
    z_in = math.sqrt(max(0.0, view.inner**2 - (d + delta) ** 2))
    low_z, high_z = (-z_out, z_out) if back_too else (z_in, z_out)
    intervals = []
    for light in LIGHT_OF_CHANNEL:
        lx, ly, lz = UNIT_LIGHTS[light]
        across = x * lx + y * ly
        spread = delta * math.hypot(lx, ly)
        least = across - spread + (low_z * lz if lz >= 0 else high_z * lz)
        most = across + spread + (high_z * lz if lz >= 0 else low_z * lz)
        low = max(0.0, least)
        e = view.longest
        if least >= e or most >= e:
            high = most
        elif most >= 0:
            high = e
        else:
            high = max(0.0, most + e)
        intervals.append(
            (
                255 * (AMBIENT + DIFFUSE * low) - COLOUR_SLACK,
                255 * (AMBIENT + DIFFUSE * high) + COLOUR_SLACK,
            )
        )
    return intervals


# --- one picture against the view ----------------------------------------------

BLACK, LIT, BACK, OVERLAY, STRAY = "black", "lit", "background", "overlay", "stray"


def shows(colour, overlay):
    """Whether a pixel's colour is that of an axis, or the grid's."""
    return colour == overlay or (overlay == GRID[0] and colour in GRID)


def rgb(colour):
    return " ".join(map(str, colour))


def kind_of(colour, allowed):
    if colour in BACKGROUND:
        return BACK
    if any(shows(colour, c) for c, _ in allowed):
        return OVERLAY
    if max(colour) <= COLOUR_SLACK:
        return BLACK
    if min(colour) >= 255 * AMBIENT - COLOUR_SLACK:
        return LIT
    return STRAY


class Check:
    """One picture's pixels, each sorted into what it shows, and what in it
    does not fit the view."""

    def __init__(self, role, layout, picture):
        self.role = role
        view = layout.view
        w = view.width
        pixels = picture[2]
        self.colours = [tuple(pixels[3 * n : 3 * n + 3]) for n in range(w * view.height)]
        self.kinds = [None] * len(self.colours)
        self.problems = {}  # reason -> (count, first index)
        self.counts = {BLACK: 0, LIT: 0, "wire": 0, "inner": 0}
        self.interval_cache = {}
        self.least_margin = math.inf  # levels between a lit pixel and its interval's nearer end
        for n, colour in enumerate(self.colours):
            region = layout.region[n]
            allowed = layout.overlay[n] or ()
            shown = [(c, s) for c, s in allowed if s != "hidden"]
            kind = kind_of(colour, shown)
            self.kinds[n] = kind
            if region == EDGE:
                continue
            if region == OUTSIDE:
                if kind not in (BACK, OVERLAY):
                    self.problem(
                        n,
                        "pixels outside every sphere are neither the background nor an axis, a label or the grid",
                    )
                continue
            # Within a sphere's inner disc.
            if view.outlined:
                self.check_wire(n, kind, colour, layout, allowed)
                continue
            if kind == BACK:
                self.problem(n, "pixels within a sphere show the background")
            elif kind == STRAY:
                self.problem(
                    n,
                    "pixels within a sphere are neither a black texel, a lit one nor an axis, label or grid line"
                    " in front",
                )
            elif kind == LIT:
                self.counts[LIT] += 1
                if not self.fits(n, colour, layout):
                    self.problem(n, "white texels are not lit as the three lights light them")
            elif kind == BLACK:
                self.counts[BLACK] += 1
        self.check_lines(layout)
        if view.outlined:
            inner = self.counts["inner"]
            share = self.counts["wire"] / inner if inner else 0.0
            if not WIRE_SHARE[0] <= share <= WIRE_SHARE[1]:
                self.problems[
                    f"the wires cover {share:.1%} of the spheres' inner discs"
                    f" (outlined spheres, {WIRE_SHARE[0]:.0%} to {WIRE_SHARE[1]:.0%})"
                ] = (1, None)
        else:
            shown = self.counts[BLACK] + self.counts[LIT]
            for texel in (BLACK, LIT):
                if shown and self.counts[texel] < TEXEL_SHARE * shown:
                    reason = (
                        f"only {self.counts[texel]} of the {shown} sphere pixels show a {texel} texel"
                        f" (at least {TEXEL_SHARE:.0%} expected)"
                    )
                    self.problems[reason] = (1, None)
            if shown == 0:
                self.problems["no pixel shows a sphere"] = (1, None)

    def check_lines(self, layout):
        """Each axis, and the grid when it is on, shows at every point along
        it where nothing else may stand within NEAR_PIXELS: outside every
        sphere, and clear of every other line's and label's zone."""
        view = layout.view
        w, h = view.width, view.height
        for name, colour, points in layout.lines:
            missing, first = 0, None
            for x, y in points:
                ci, cj = int(math.floor(x)), int(math.floor(y))
                if not (NEAR_PIXELS <= ci < w - NEAR_PIXELS and NEAR_PIXELS <= cj < h - NEAR_PIXELS):
                    continue
                steps = range(-NEAR_PIXELS, NEAR_PIXELS + 1)
                around = [(cj + dj) * w + ci + di for dj in steps for di in steps]
                if any(layout.region[n] != OUTSIDE for n in around):
                    continue
                if any(c != colour for n in around for c, _ in layout.overlay[n] or ()):
                    continue
                if not any(shows(self.colours[n], colour) for n in around):
                    missing += 1
                    if first is None:
                        first = (ci, cj)
            if missing:
                self.problems[
                    f"{missing} points along {name} show none of its colour within {NEAR_PIXELS} pixels"
                    f" (the first at column {first[0]}, row {first[1]})"
                ] = (1, None)

    def check_wire(self, n, kind, colour, layout, allowed):
        if allowed:
            return  # an axis, label or grid line may show through the wires
        self.counts["inner"] += 1
        if kind == BACK:
            return
        self.counts["wire"] += 1
        if kind == STRAY:
            self.problem(
                n, "pixels within a sphere are neither the background, a wire nor an axis, label or grid line"
            )
        elif kind == LIT and not self.fits(n, colour, layout, back_too=True):
            self.problem(n, "lit wires are not lit as the three lights light them")

    def intervals(self, n, layout, back_too=False):
        key = (n, back_too)
        if key not in self.interval_cache:
            x, y = layout.offset[n]
            self.interval_cache[key] = lit_interval(layout.view, x, y, back_too)
        return self.interval_cache[key]

    def fits(self, n, colour, layout, back_too=False):
        intervals = self.intervals(n, layout, back_too)
        margin = min(min(c - low, high - c) for c, (low, high) in zip(colour, intervals))
        self.least_margin = min(self.least_margin, margin)
        return margin >= 0

    def problem(self, n, reason):
        count, first = self.problems.get(reason, (0, n))
        self.problems[reason] = (count + 1, first)

    def reasons(self, width):
        lines = []
        for reason, (count, first) in self.problems.items():
            if first is None:
                lines.append(f"{self.role}: {reason}")
            else:
                at = f"column {first % width}, row {first // width}: {rgb(self.colours[first])}"
                lines.append(f"{self.role}: {count} {reason} (the first at {at})")
        return lines


# --- two pictures against each other ----------------------------------------------


def near_map(check, colour, width, height):
    """The pixels within NEAR_PIXELS of one that shows colour."""
    rows = [0] * height
    for n, c in enumerate(check.colours):
        if shows(c, colour):
            rows[n // width] |= 1 << (n % width)
    spread = []
    for row in rows:
        s = row
        for k in range(1, NEAR_PIXELS + 1):
            s |= (row << k) | (row >> k)
        spread.append(s)
    result = []
    for j in range(height):
        s = 0
        for k in range(max(0, j - NEAR_PIXELS), min(height, j + NEAR_PIXELS + 1)):
            s |= spread[k]
        result.append(s)
    return result


def overlay_colour(colour):
    return GRID[0] if colour in GRID else colour


def compare_pair(layout, reference, port, summary, stray_lines=0):
    view = layout.view
    w, h = view.width, view.height
    problems = {}

    def problem(n, reason):
        count, first = problems.get(reason, (0, n))
        problems[reason] = (count + 1, first)

    overlays = [c for _, c, _, _ in AXES] + ([GRID[0]] if view.grid else [])
    near = {
        (role, c): near_map(check, c, w, h)
        for role, check in (("reference", reference), ("port", port))
        for c in overlays
    }
    # The x and y axes lie in the grid's plane: where one meets a grid line
    # the two are drawn at the same depth, and either may win.
    in_plane = {AXES[0][1], AXES[1][1], GRID[0]} if view.grid else set()
    compared = largest = 0
    headroom = math.inf
    total_difference = 0
    for n in range(w * h):
        region = layout.region[n]
        if region == EDGE:
            continue
        allowed = layout.overlay[n] or ()
        if any(s == "unsure" for _, s in allowed):
            continue
        if region == SPHERE and view.outlined:
            continue
        a, b = reference.colours[n], port.colours[n]
        ka, kb = reference.kinds[n], port.kinds[n]
        if ka == LIT and kb == LIT and region == SPHERE:
            intervals = reference.intervals(n, layout)
            compared += 1
            for ca, cb, (low, high) in zip(a, b, intervals):
                difference = abs(ca - cb)
                total_difference += difference
                largest = max(largest, difference)
                headroom = min(headroom, (high - low) - difference)
            if any(abs(ca - cb) > high - low for ca, cb, (low, high) in zip(a, b, intervals)):
                problem(n, "pixels lit in both pictures differ by more than the spin can make them")
            continue
        if overlay_colour(a) == overlay_colour(b):
            continue
        if {overlay_colour(a), overlay_colour(b)} <= in_plane and all(
            any(c == overlay_colour(x) for c, _ in allowed) for x in (a, b)
        ):
            continue  # the x or y axis and a grid line at the same depth
        for colour, kind, other in ((a, ka, "port"), (b, kb, "reference")):
            if kind == OVERLAY:
                c = overlay_colour(colour)
                if not (near[(other, c)][n // w] >> (n % w)) & 1:
                    problem(
                        n,
                        f"pixels of an axis, label or grid line have none of its colour within {NEAR_PIXELS}"
                        f" pixels in the {other}'s picture",
                    )
    summary["pair"] = {
        "lit_compared": compared,
        "max_channel_difference": largest,
        "mean_channel_difference": round(total_difference / (3 * compared), 2) if compared else 0,
        "least_headroom": round(headroom, 1) if compared else None,
    }
    lines = []
    for reason, (count, first) in problems.items():
        if reason.startswith("pixels of an axis") and count <= stray_lines:
            summary["pair"]["stray_line_pixels"] = count
            continue
        at = f"column {first % w}, row {first // w}: {rgb(reference.colours[first])} and {rgb(port.colours[first])}"
        lines.append(f"pair: {count} {reason} (the first at {at})")
    if view.outlined:
        shares = []
        for check in (reference, port):
            inner = check.counts["inner"]
            shares.append(check.counts["wire"] / inner if inner else 0.0)
        summary["pair"]["wire_share"] = [round(s, 4) for s in shares]
        if abs(shares[0] - shares[1]) > WIRE_SHARE_GAP:
            lines.append(
                f"pair: wires cover {shares[0]:.1%} of the spheres' inner discs in the reference's picture,"
                f" {shares[1]:.1%} in the port's (at most {WIRE_SHARE_GAP:.0%} apart)"
            )
    return lines


# --- the command ----------------------------------------------------------------


def numbers(text, count, name):
    try:
        values = tuple(float(v) for v in text.split(","))
    except ValueError:
        values = ()
    if len(values) != count:
        raise Usage(f"{name} takes {count} numbers separated by commas, not {text!r}")
    return values


def parse(argv):
    options = {
        "rotation": (0.0, 0.0, 0.0),
        "zoom": 1.0,
        "pan": (0.0, 0.0),
        "orientation": (0.0, 0.0, 0.0),
        "grid": False,
        "outlined": False,
        "subdivisions": 10,
        "summary": None,
        "alone": False,
        "stray_lines": 0,
    }
    pictures = []
    args = list(argv)
    while args:
        arg = args.pop(0)
        takes = arg in (
            "--rotation",
            "--zoom",
            "--pan",
            "--orientation",
            "--subdivisions",
            "--summary",
            "--stray-lines",
        )
        if takes and not args:
            raise Usage(f"{arg} needs a value")
        if arg == "--rotation":
            options["rotation"] = numbers(args.pop(0), 3, arg)
        elif arg == "--orientation":
            options["orientation"] = numbers(args.pop(0), 3, arg)
        elif arg == "--pan":
            options["pan"] = numbers(args.pop(0), 2, arg)
        elif arg == "--zoom":
            (options["zoom"],) = numbers(args.pop(0), 1, arg)
            if options["zoom"] <= 0:
                raise Usage("--zoom must be positive")
        elif arg == "--subdivisions":
            (value,) = numbers(args.pop(0), 1, arg)
            if value < 3 or value != int(value):
                raise Usage("--subdivisions is a whole number, 3 or more")
            options["subdivisions"] = int(value)
        elif arg == "--summary":
            options["summary"] = args.pop(0)
        elif arg == "--stray-lines":
            (value,) = numbers(args.pop(0), 1, arg)
            if value < 0 or value != int(value):
                raise Usage("--stray-lines is a whole number, 0 or more")
            options["stray_lines"] = int(value)
        elif arg in ("--grid", "--outlined", "--alone"):
            options[arg[2:]] = True
        elif arg in ("-h", "--help"):
            print(__doc__.split("What the spin cannot change")[0].rstrip())
            sys.exit(0)
        elif arg.startswith("--"):
            raise Usage(f"unknown option {arg}")
        else:
            pictures.append(arg)
    if len(pictures) != (1 if options["alone"] else 2):
        raise Usage("two pictures (the reference and the port's), or one with --alone")
    return options, pictures


def main(argv):
    summary = {}
    try:
        options, paths = parse(argv)
        pictures = [read_picture(p) for p in paths]
        sizes = {p[:2] for p in pictures}
        if len(sizes) != 1:
            raise Usage(f"the pictures differ in size: {' and '.join('%dx%d' % p[:2] for p in pictures)}")
    except Usage as e:
        print(f"compare_pictures.py: {e}", file=sys.stderr)
        return 2
    width, height = pictures[0][:2]
    view = View(options, width, height)
    layout = Layout(view)
    roles = ("picture",) if options["alone"] else ("reference", "port")
    checks = [Check(role, layout, picture) for role, picture in zip(roles, pictures)]
    lines = []
    status = 0
    for check in checks:
        lines += check.reasons(width)
        summary[check.role] = {
            "problems": sum(c for c, _ in check.problems.values()),
            "black": check.counts[BLACK],
            "lit": check.counts[LIT],
            "least_margin": round(check.least_margin, 1) if check.least_margin != math.inf else None,
        }
        if view.outlined:
            summary[check.role]["wire"] = check.counts["wire"]
            summary[check.role]["inner"] = check.counts["inner"]
    summary["pixels"] = {
        "outside": layout.region.count(OUTSIDE),
        "sphere": layout.region.count(SPHERE),
        "edge": layout.region.count(EDGE),
    }
    if options["alone"]:
        status = 1 if checks[0].problems else 0
    elif checks[0].problems:
        status = 3
    else:
        lines += compare_pair(layout, checks[0], checks[1], summary, options["stray_lines"])
        status = 1 if lines else 0
    summary["result"] = {0: "pass", 1: "fail", 3: "reference does not fit the view"}[status]
    summary["reasons"] = lines
    for line in lines:
        print(line)
    if status == 0:
        figures = summary.get("pair", {})
        print(
            f"pass: {summary['pixels']['sphere']} sphere pixels, {summary['pixels']['outside']} outside"
            + (
                f"; {figures['lit_compared']} lit in both, at most {figures['max_channel_difference']} levels apart"
                if figures
                else ""
            )
        )
    if options["summary"] == "-":
        print(json.dumps(summary))
    elif options["summary"]:
        with open(options["summary"], "w") as f:
            json.dump(summary, f, indent=1)
            f.write("\n")
    return status


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
