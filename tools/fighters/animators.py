def outputs():
    return {}
