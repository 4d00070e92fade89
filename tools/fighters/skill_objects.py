"""Templates of the skill objects (data/templates/Card_skill.json,
Shoes_skill.json, Fama.json): the component values, the hierarchy their
animator clips key (animators.py) and the sprites of tools/art/effects.py at
their world sizes and pivots."""

FX = "assets/textures/effects/"


def sprite(texture, size, pivot=None, color=None):
    s = {"type": "SpriteRenderer", "texture": FX + texture + ".png", "size": list(size)}
    if pivot is not None:
        s["pivot"] = list(pivot)
    if color is not None:
        s["color"] = list(color)
    return s


def child(name, position, component, active=True):
    c = {"name": name}
    if not active:
        c["active"] = False
    c["position"] = list(position)
    c["components"] = [component]
    return c


def card_skill():
    # The card check sits at the player's feet; its box (5 x 1) starts just
    # ahead. The wave of cards runs along the floor (a little behind the
    # fighters), the fanned cards stand in front.
    return {"object": {
        "id": "card_skill", "name": "Card_skill",
        "components": [
            {"type": "skill_attack", "attack_size": [5.0, 1.0], "attack_offset": [2.6, 0],
             "contain": "@contain"},
            {"type": "Animator", "controller": "animators/Card_skill.json"},
        ],
        "children": [{"id": "contain", "name": "contain", "children": [
            child("Wave", (0.2, -0.35, 0.05),
                  sprite("card_check_wave", (5.6, 1.5), (0, 0), (1, 1, 1, 0.9)), active=False),
            child("Card", (1.1, 0.2, -0.05), sprite("card_check", (2.4, 1.65), (0.42, 0))),
        ]}],
    }}


def falling(name, component, range_, body, body_size, start_height, shadow_size, layer=None):
    # Something dropped from the sky: its shadow on the floor grows as the
    # body (keyed by the clip) falls onto it.
    head = {"id": name.lower(), "name": name}
    if layer:
        head["layer"] = layer
    return {"object": {
        **head,
        "components": [{"type": component, "attack_range": range_}],
        "children": [
            child("Shadow", (0, 0, 0.02), sprite("shadow_blob", shadow_size, color=(1, 1, 1, 0.8))),
            child(body[0], (0, start_height, 0), sprite(body[1], body_size, (0.5, 0))),
        ],
    }}


def shoes_skill():
    # On "Trigger": the lure's circle meets the enemies' roots.
    t = falling("Shoes_skill", "shoes_skill", 1.6, ("Shoe", "shoe"), (2.2, 1.3), 4, (1.9, 0.5),
                layer="Trigger")
    t["object"]["components"] += [{"type": "CircleCollider2D", "radius": 4, "is_trigger": True},
                        {"type": "Animator", "controller": "animators/Shoes_skill.json"}]
    return t


def fama():
    t = falling("Fama", "Fama_Attack", 1.1, ("Chip", "chip_weight"), (2.6, 1.6), 6, (2.2, 0.6))
    t["object"]["components"].append({"type": "Animator", "controller": "animators/Fama.json"})
    return t


def outputs():
    return {"data/templates/Card_skill.json": card_skill(),
            "data/templates/Shoes_skill.json": shoes_skill(),
            "data/templates/Fama.json": fama()}
