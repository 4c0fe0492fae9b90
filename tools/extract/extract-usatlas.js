#!/usr/bin/env node
// Extracts the outlines of the 50 states and the District of Columbia, already projected for a
// map of the United States (Albers USA, Alaska and Hawaii as insets, a 975 x 610 frame), from
// the npm package "us-atlas" (ISC licence; outlines from the US Census Bureau) into a compact
// text file for Quotiva's region map.
//
// Usage:
//   npm pack us-atlas@3.0.1 && tar xzf us-atlas-3.0.1.tgz
//   node tools/extract/extract-usatlas.js package [OUTPUT_DIR]
//
// OUTPUT_DIR defaults to data/ at the top of the repository.
//
// Writes (UTF-8, no BOM, LF line endings, byte-identical for the same input):
//   us_states_albers.txt  one line per state, in name order: the name, then each ring of its
//                         outline as "x y x y ..." in tenths of a frame unit, separated by commas
//   LICENSE-us-atlas.txt  the package's LICENSE file, copied unchanged
//
// Every expectation about the input is checked and stops the run when it does not hold, so a
// different package version gets reviewed instead of silently converted.

'use strict';

const fs = require('fs');
const path = require('path');

const PINNED_VERSION = '3.0.1';
const SOURCE_FILE = 'states-albers-10m.json';
const FRAME = { width: 975, height: 610 };
const STATE_COUNT = 51;

function fail(msg) {
    process.stderr.write('extract-usatlas: ' + msg + '\n');
    process.exit(1);
}

if (!process.argv[2]) fail('usage: extract-usatlas.js US_ATLAS_PACKAGE_DIR [OUTPUT_DIR]');
const pkgDir = path.resolve(process.argv[2]);
const outDir = path.resolve(process.argv[3] || path.join(__dirname, '..', '..', 'data'));

function readJson(file) {
    try {
        return JSON.parse(fs.readFileSync(file, 'utf8'));
    } catch (e) {
        fail('cannot read ' + file + ': ' + e.message);
    }
}

const pkg = readJson(path.join(pkgDir, 'package.json'));
if (pkg.name !== 'us-atlas') fail(pkgDir + ' holds package "' + pkg.name + '", expected "us-atlas"');
if (pkg.version !== PINNED_VERSION) {
    fail('package version ' + pkg.version + ', expected ' + PINNED_VERSION + ' (review, then pin)');
}
if (pkg.license !== 'ISC') fail('package licence "' + pkg.license + '", expected "ISC"');
const licenceFile = path.join(pkgDir, 'LICENSE');
if (!fs.existsSync(licenceFile)) fail('no LICENSE file in ' + pkgDir);

const topo = readJson(path.join(pkgDir, SOURCE_FILE));
if (topo.type !== 'Topology') fail(SOURCE_FILE + ' is not a TopoJSON topology');
if (!topo.transform || !Array.isArray(topo.transform.scale) || !Array.isArray(topo.transform.translate)) {
    fail(SOURCE_FILE + ' has no quantisation transform');
}
if (!topo.objects.states || topo.objects.states.type !== 'GeometryCollection') {
    fail(SOURCE_FILE + ' has no "states" geometry collection');
}

// Arcs are quantised and delta-encoded: each position adds to the one before, then the
// transform scales and shifts it into the frame.
const [sx, sy] = topo.transform.scale;
const [tx, ty] = topo.transform.translate;
const arcs = topo.arcs.map((arc, i) => {
    if (!Array.isArray(arc) || arc.length < 2) fail('arc ' + i + ' has fewer than two positions');
    let x = 0;
    let y = 0;
    return arc.map((p) => {
        x += p[0];
        y += p[1];
        return [x * sx + tx, y * sy + ty];
    });
});

function arcPoints(index) {
    const i = index < 0 ? ~index : index;
    if (i >= arcs.length) fail('arc index ' + index + ' out of range');
    const pts = arcs[i].slice();
    return index < 0 ? pts.reverse() : pts;
}

// A ring as whole tenths of a frame unit, without repeated positions and without the closing
// position (the ring closes itself).
function ring(arcIndexes, where) {
    const pts = [];
    arcIndexes.forEach((a, k) => {
        const p = arcPoints(a);
        pts.push(...(k === 0 ? p : p.slice(1)));
    });
    const out = [];
    for (const [x, y] of pts) {
        if (!(x > -100 && x < FRAME.width + 100 && y > -100 && y < FRAME.height + 100)) {
            fail(where + ': position ' + x + ' ' + y + ' outside the frame');
        }
        const q = [Math.round(x * 10), Math.round(y * 10)];
        const last = out[out.length - 1];
        if (!last || last[0] !== q[0] || last[1] !== q[1]) out.push(q);
    }
    if (out.length > 1 && out[0][0] === out[out.length - 1][0] && out[0][1] === out[out.length - 1][1]) {
        out.pop();
    }
    return out;
}

const lines = [];
const seen = new Set();
for (const g of topo.objects.states.geometries) {
    const name = g.properties && g.properties.name;
    if (typeof name !== 'string' || !/^[A-Za-z ]+$/.test(name)) fail('a state without a plain name: ' + JSON.stringify(g.properties));
    if (seen.has(name)) fail('state ' + name + ' appears twice');
    seen.add(name);
    let polygons;
    if (g.type === 'Polygon') polygons = [g.arcs];
    else if (g.type === 'MultiPolygon') polygons = g.arcs;
    else fail(name + ' is a ' + g.type + ', expected a polygon');
    const rings = [];
    polygons.forEach((poly, pi) => poly.forEach((r, ri) => {
        const pts = ring(r, name + ' polygon ' + pi + ' ring ' + ri);
        // Islands smaller than the map can show collapse to fewer than three positions.
        if (pts.length >= 3) rings.push(pts.map((p) => p[0] + ' ' + p[1]).join(' '));
    }));
    if (rings.length === 0) fail(name + ' has no ring of three positions');
    lines.push(name + ',' + rings.join(','));
}
if (lines.length !== STATE_COUNT) fail(lines.length + ' states, expected ' + STATE_COUNT);
if (!seen.has('District of Columbia')) fail('no District of Columbia');
lines.sort((a, b) => (a < b ? -1 : a > b ? 1 : 0));

fs.mkdirSync(outDir, { recursive: true });
fs.writeFileSync(path.join(outDir, 'us_states_albers.txt'), lines.join('\n') + '\n');
fs.copyFileSync(licenceFile, path.join(outDir, 'LICENSE-us-atlas.txt'));
process.stdout.write('extract-usatlas: ' + lines.length + ' states written to ' + outDir + '\n');
